// The title scene's copies.
#include "startup/title_controller.h"

#include "platform/engine/scene.h"
#include "startup/scene_language.h"

namespace tp {

// Copies the title name and then the start button under the canvas, both in one language; without
// a SceneLanguage on "_ScriptFolder" both are English.
void TitleController::on_first_frame() {
  auto localization = scene().find_component<SceneLanguage>("_ScriptFolder");
  const bool japanese = localization && localization->japanese();
  scene().instantiate(japanese ? title_name_j : title_name_e, canvas);
  scene().instantiate(japanese ? start_btn_j : start_btn_e, canvas);
}

}  // namespace tp
