// The title scene's copies.
#include "startup/title_controller_script.h"

#include "platform/engine/scene.h"
#include "startup/localization_controller.h"

namespace tp {

// Picks the Japanese or English pair of templates once, then copies the name and the button under
// canvas; without a localization component the English pair is used.
void Title_controller_Script::on_first_frame() {
  auto localization = scene().find_component<LocalizationController>("_ScriptFolder");
  const bool japanese = localization && localization->IsJapanese();
  scene().instantiate(japanese ? title_name_j : title_name_e, canvas);
  scene().instantiate(japanese ? start_btn_j : start_btn_e, canvas);
}

}  // namespace tp
