// The source of the trains that pass behind the board: two lists of train templates;
// on its first frame one train sets off from each list, and afterwards a new train from
// the first list sets off whenever a train that hands over arrives (see the movers).
// NOTE: the trains draw from a random stream of their own, seeded from the run's seed,
// so how many trains have passed never changes which cars a deal shuffles.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_def.h"
#include "platform/system/random.h"

namespace tp {

class PassingTrains : public Component {
  TP_COMPONENT_NAMED(PassingTrains, "Ushiro_Densha_Script")
 public:
  // Local positions under `canvas` where the trains set off.
  static constexpr Vec3 kFirstStart{-2600, -219, 1456};
  static constexpr Vec3 kSecondStart{-5300, -219, 1456};
  static constexpr Vec3 kHandOverStart{-2650, -219, 1456};
  static constexpr Vec3 kSecondListStart{-4700, -219, 1456};

  // The object the trains are placed under (editor field).
  ObjectRef canvas;
  // How many templates each list offers; the bound of every draw, for both lists.
  const int ryuvo_variation = 38;
  std::vector<Template> ryuvo;
  std::vector<Template> ryuvo2;

  // A random train of `ryuvo` at the hand-over start.
  void send_hand_over_train();
  // A random train of `ryuvo2` at its own start; nothing in the game calls it.
  void send_second_list_train();

  void on_create() override;
  void on_first_frame() override;
  void inspect(Inspector& in) override;

 private:
  // Copies `list`[draw from 0 to ryuvo_variation] under `canvas` at `at`.
  void send(const std::vector<Template>& list, Vec3 at);
  Random random_;
};

}  // namespace tp
