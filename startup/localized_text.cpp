// Choosing a label's language.
#include "startup/localized_text.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "startup/scene_language.h"

namespace tp {

// Takes the language from "_ScriptFolder" and fills the label, adding a Text if there is none;
// without a language component it reads English.
void LocalizedText::on_create() {
  auto localization = scene().find_component<SceneLanguage>("_ScriptFolder");
  const bool japanese = localization && localization->japanese();
  object().get_or_add<Text>().text = japanese ? text_j : text_e;
}

}  // namespace tp
