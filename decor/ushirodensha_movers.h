// What a passing train carries: it crosses from where it was put to x = 2600 under its
// parent at constant speed, then either ends its chain or hands over to a new train.
//   Ushirodensha0_Script   50 s, then the train removes itself
//   Ushirodensha_Script   100 s, then a new train (Densha_dasu) and the train removes itself
//   Ushirodensha2_Script  150 s, as the 100 s one
#pragma once

#include "decor/ushiro_densha_script.h"
#include "platform/engine/component.h"

namespace tp {

class PassingTrainMover : public Component {
 public:
  static constexpr Vec3 kArrival{2600, -219, 1456};

  // The source on "Ushirodensha", found on the train's first frame.
  ComponentRef<Ushiro_Densha_Script> Ushirodensha;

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

class Ushirodensha0_Script : public PassingTrainMover {
  TP_COMPONENT(Ushirodensha0_Script)
 public:
  Ushirodensha0_Script() : PassingTrainMover(50, false) {}
};

class Ushirodensha_Script : public PassingTrainMover {
  TP_COMPONENT(Ushirodensha_Script)
 public:
  Ushirodensha_Script() : PassingTrainMover(100, true) {}
};

class Ushirodensha2_Script : public PassingTrainMover {
  TP_COMPONENT(Ushirodensha2_Script)
 public:
  Ushirodensha2_Script() : PassingTrainMover(150, true) {}
};

}  // namespace tp
