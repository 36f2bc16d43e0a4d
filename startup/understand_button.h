// The button of the intro scene's iOS notice: once the player has read it, on to the
// title scene.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace tp {

class UnderstandButton : public Component {
  TP_COMPONENT_NAMED(UnderstandButton, "UnderstandBtnScript")
 public:
  ObjectRef LoadPanel;
  std::shared_ptr<SceneLoad> async;

  void on_first_frame() override;
  void on_tap();
  void inspect(Inspector& in) override;

 private:
  Routine load_scene(std::string sceneName);
};

}  // namespace tp
