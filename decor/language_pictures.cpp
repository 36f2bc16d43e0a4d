// Choosing a picture by the scene's language.
#include "decor/language_pictures.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "startup/scene_language.h"

namespace tp {

namespace {
// Looks the language up on "_ScriptFolder" at each call; when no SceneLanguage is found there the
// answer is false, so callers fall back to the English picture.
bool japanese(const Component& c) {
  auto language = c.scene().find_component<SceneLanguage>("_ScriptFolder");
  return language && language->japanese();
}
}  // namespace

void LanguageImage::on_first_frame() {
  // The language is read only here, so a later change leaves the picture as it is. An object
  // without an Image is left alone.
  if (auto* image = object().get<Image>()) image->picture = japanese(*this) ? Sprite_Change_j : Sprite_Change_e;
}

void LanguageImage::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
}

void LanguageSprite::on_first_frame() {
  if (auto* sprite = object().get<SpriteRenderer>())
    sprite->picture = japanese(*this) ? Sprite_Change_j : Sprite_Change_e;
}

void LanguageSprite::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
}

}  // namespace tp
