// Choosing a picture by the scene's language.
#include "decor/language_pictures.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "startup/localization_controller.h"

namespace tp {

namespace {
// Asks the LocalizationController found under "_ScriptFolder"; without one the answer is false, so
// both components below fall back to the English picture.
bool japanese(const Component& c) {
  auto language = c.scene().find_component<LocalizationController>("_ScriptFolder");
  return language && language->IsJapanese();
}
}  // namespace

void Image_Change_Script::on_first_frame() {
  // Chosen once, so a later change of language leaves the picture as it is; an object without an
  // Image is skipped.
  if (auto* image = object().get<Image>()) image->picture = japanese(*this) ? Sprite_Change_j : Sprite_Change_e;
}

void Image_Change_Script::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
}

void Sprite_Change_Script::on_first_frame() {
  // Without a SpriteRenderer the pair goes unused.
  if (auto* sprite = object().get<SpriteRenderer>())
    sprite->picture = japanese(*this) ? Sprite_Change_j : Sprite_Change_e;
}

void Sprite_Change_Script::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
}

}  // namespace tp
