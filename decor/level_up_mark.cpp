// The level-up mark's picture, growth, fade and removal.
#include "decor/level_up_mark.h"

#include "platform/engine/scene.h"
#include "startup/scene_language.h"

namespace tp {

void LevelUpMark::on_create() {
  image = object().get_ref<Image>();
  auto language = scene().find_component<SceneLanguage>("_ScriptFolder");
  // With no SceneLanguage found this is false, and the mark shows the English picture.
  const bool japanese = language && language->japanese();
  if (image) image->picture = japanese ? Sprite_Change_j : Sprite_Change_e;
}

void LevelUpMark::on_first_frame() {
  // A CanvasGroup already on the object is kept; otherwise one is added before the fade starts.
  object().get_or_add<CanvasGroup>();
  scene().tweens().scale(self(), {5.8f, 5.8f, 0}, 1.2f).ease(Ease::InSine);
  // Same length and easing as the growth, so both start slowly and end together, 0.1 s before the
  // removal.
  scene().tweens().fade(self(), 0, 1.2f).ease(Ease::InSine);
  scene().remove_after(self(), 1.3);
}

void LevelUpMark::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
  in.field("image", image);
}

}  // namespace tp
