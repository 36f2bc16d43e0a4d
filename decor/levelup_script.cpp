// The level-up mark's picture, growth, fade and removal.
#include "decor/levelup_script.h"

#include "platform/engine/scene.h"
#include "startup/localization_controller.h"

namespace tp {

void LEVELUP_Script::on_create() {
  image = object().get_ref<Image>();
  auto language = scene().find_component<LocalizationController>("_ScriptFolder");
  // A missing controller counts as not Japanese, so the English picture is used.
  const bool japanese = language && language->IsJapanese();
  if (image) image->picture = japanese ? Sprite_Change_j : Sprite_Change_e;
}

void LEVELUP_Script::on_first_frame() {
  // Keeps a CanvasGroup the object already has, or adds one, before the fade starts.
  object().get_or_add<CanvasGroup>();
  scene().tweens().scale(self(), {5.8f, 5.8f, 0}, 1.2f).ease(Ease::InSine);
  scene().tweens().fade(self(), 0, 1.2f).ease(Ease::InSine);
  // The two tweens run together; 0.1 s more lets both reach their end values before the mark goes.
  scene().remove_after(self(), 1.3);
}

void LEVELUP_Script::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
  in.field("image", image);
}

}  // namespace tp
