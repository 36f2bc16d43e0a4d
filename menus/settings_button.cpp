// The settings buttons' tap. Either button ends its bounce at 0.48, its resting scale.
#include "menus/settings_button.h"

#include "platform/engine/scene.h"
#include "puzzle/main_puzzle.h"
#include "startup/popup.h"
#include "startup/sound_effects.h"

namespace tp {
namespace {

constexpr popup::ScaleStep kSettle{{0.48f, 0.48f, 0}, 0.7f, Ease::OutElastic};

// Bounces the button, plays the open sound and copies the panel in.
ObjectRef show(Component& button, SequenceHandle& bounce, float overshoot, const ComponentRef<SoundEffects>& sounds,
               const Template& panel, ObjectRef canvas) {
  bounce.kill();  // a bounce still running from the last opening would fight the new one
  bounce = popup::bounce(button.self(), {{overshoot, overshoot, 0}, 0.1f, Ease::OutBack}, kSettle);
  if (sounds) sounds->play_open_sound();
  return popup::open(button.scene(), panel, canvas);
}

}  // namespace

void SettingsButton::on_create() {
  SE_script = popup::find_sounds(scene());
  GameController = find_puzzle(scene());
}

void SettingsButton::show_menu() {
  // One menu at a time: the open panel's dim layer already takes a second tap on the
  // button; a tap that reaches the handler anyway (twice in one frame) opens no copy that
  // a close would leave behind.
  if (menu_) return;
  pause_board();
  menu_ = show(*this, bounce_, 0.6f, SE_script, panelMenu, canvas_PopUp);
  if (menu_) popup::hold_pause(*menu_);
}

void SettingsButton::pause_board() { popup::pause(GameController); }

void SettingsButton::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void SettingsButton::inspect(Inspector& in) {
  in.field("canvas_PopUp", canvas_PopUp);
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("ShowMenu", [this] { show_menu(); });
  in.method("CallFunction_00", [this] { pause_board(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
}

void TitleSettingsButton::on_create() { SE_script = popup::find_sounds(scene()); }

void TitleSettingsButton::show_menu() {
  if (menu_) return;
  menu_ = show(*this, bounce_, 0.8f, SE_script, panelMenu, canvas_PopUp);
}

void TitleSettingsButton::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void TitleSettingsButton::inspect(Inspector& in) {
  in.field("canvas_PopUp", canvas_PopUp);
  in.field("SE_script", SE_script);
  in.method("ShowMenu", [this] { show_menu(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
}

}  // namespace tp
