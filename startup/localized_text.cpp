// Choosing a label's language.
#include "startup/localized_text.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "startup/localization_controller.h"

namespace tp {

// Asks the scene's LocalizationController for the language and writes the matching string to the
// object's Text, adding one if needed; without a controller, English is used.
void LocalizedText::on_create() {
  auto localization = scene().find_component<LocalizationController>("_ScriptFolder");
  const bool japanese = localization && localization->IsJapanese();
  object().get_or_add<Text>().text = japanese ? text_j : text_e;
}

}  // namespace tp
