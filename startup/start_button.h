// The title scene's start button: shows its picture in the scene's language, bobs
// until it is tapped, and a tap clears the title and opens the main scene.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/system/date.h"

namespace tp {

class StartButton : public Component {
  TP_COMPONENT_NAMED(StartButton, "StartBtnScript")
 public:
  // Where the bob goes to and comes back from, and how long one way takes.
  static constexpr Vec3 kBobTo{0, -140, 3000};
  static constexpr float kBobSeconds = 0.3f;

  std::string Sprite_Change_j;
  std::string Sprite_Change_e;
  // Editor switch: every showing of the button resets the launch and start-day keys,
  // so the next start of the main scene behaves as a first launch.
  bool ForceTest1 = false;
  ObjectRef LoadPanel;
  std::shared_ptr<SceneLoad> async;
  Date today;

  void on_create() override;
  void on_first_frame() override;
  void on_tap();
  void inspect(Inspector& in) override;

 private:
  void reset_launch_keys();
  Routine load_scene(std::string sceneName);
};

}  // namespace tp
