// The intro scene's controller: checks the system, marks the first launch in the
// preferences store ("kidou") and goes on to the title scene. On iOS it leaves the way
// on to the notice's button instead.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace tp {

class IntroController : public Component {
  TP_COMPONENT_NAMED(IntroController, "intro_controller_Script")
 public:
  // The first-launch marker as read from or written to the preferences.
  int Kidou_num = 0;
  // 0 Android and every other system, 1 iOS, 2 the editor.
  int oscheck = 0;
  // Editor switch: every launch resets "kidou" and goes straight on, iOS included.
  bool ForceTest = false;
  ObjectRef LoadPanel;
  std::shared_ptr<SceneLoad> async;

  void check_system();
  void on_first_frame() override;
  void inspect(Inspector& in) override;

 private:
  Routine load_scene(std::string sceneName);
};

}  // namespace tp
