// What a passing train carries: it crosses from where it was put to x = 2600 under its
// parent at constant speed, then either ends its chain or hands over to a new train.
//   PassingTrainShort   50 s, then the train removes itself
//   PassingTrainHandOver   100 s, then a new train (send_hand_over_train) and the train removes itself
//   PassingTrainLong  150 s, as the 100 s one
#pragma once

#include "decor/passing_trains.h"
#include "platform/engine/component.h"

namespace tp {

class PassingTrainMover : public Component {
 public:
  static constexpr Vec3 kArrival{2600, -219, 1456};

  // The source on "Ushirodensha", found on the train's first frame.
  ComponentRef<PassingTrains> Ushirodensha;

  float travel_seconds() const { return travel_; }
  bool hands_over() const { return hands_over_; }

  void on_first_frame() override;
  void inspect(Inspector& in) override;

 protected:
  PassingTrainMover(float travel_seconds, bool hands_over) : travel_(travel_seconds), hands_over_(hands_over) {}

 private:
  void arrive();
  float travel_;
  bool hands_over_;
};

class PassingTrainShort : public PassingTrainMover {
  TP_COMPONENT_NAMED(PassingTrainShort, "Ushirodensha0_Script")
 public:
  PassingTrainShort() : PassingTrainMover(50, false) {}
};

class PassingTrainHandOver : public PassingTrainMover {
  TP_COMPONENT_NAMED(PassingTrainHandOver, "Ushirodensha_Script")
 public:
  PassingTrainHandOver() : PassingTrainMover(100, true) {}
};

class PassingTrainLong : public PassingTrainMover {
  TP_COMPONENT_NAMED(PassingTrainLong, "Ushirodensha2_Script")
 public:
  PassingTrainLong() : PassingTrainMover(150, true) {}
};

}  // namespace tp
