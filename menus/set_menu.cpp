// The settings buttons' tap. Either button ends its bounce at 0.48, its resting scale.
#include "menus/set_menu.h"

#include "platform/engine/scene.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"
#include "startup/popup.h"

namespace tp {
namespace {

constexpr popup::ScaleStep kSettle{{0.48f, 0.48f, 0}, 0.7f, Ease::OutElastic};

// Bounces the button, plays the open sound and copies the panel in.
ObjectRef show(Component& button, SequenceHandle& bounce, float overshoot, const ComponentRef<Audio_Controller>& sounds,
               const Template& panel, ObjectRef canvas) {
  bounce.kill();  // a bounce still running from the last opening would fight the new one
  bounce = popup::bounce(button.self(), {{overshoot, overshoot, 0}, 0.1f, Ease::OutBack}, kSettle);
  if (sounds) sounds->popup_open_se();
  return popup::open(button.scene(), panel, canvas);
}

}  // namespace

void SET_menu::on_create() {
  SE_script = popup::find_sounds(scene());
  GameController = find_puzzle(scene());
}

void SET_menu::ShowMenu() {
  // One menu at a time: the open panel's dim layer already takes a second tap on the
  // button; a tap that reaches the handler anyway (twice in one frame) opens no copy that
  // a close would leave behind.
  if (menu_) return;
  CallFunction_00();
  menu_ = show(*this, bounce_, 0.6f, SE_script, panelMenu, canvas_PopUp);
  if (menu_) popup::hold_pause(*menu_);
}

void SET_menu::CallFunction_00() { popup::pause(GameController); }

void SET_menu::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void SET_menu::inspect(Inspector& in) {
  in.field("canvas_PopUp", canvas_PopUp);
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("ShowMenu", [this] { ShowMenu(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

void SET_menu_Title::on_create() { SE_script = popup::find_sounds(scene()); }

void SET_menu_Title::ShowMenu() {
  if (menu_) return;
  menu_ = show(*this, bounce_, 0.8f, SE_script, panelMenu, canvas_PopUp);
}

void SET_menu_Title::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void SET_menu_Title::inspect(Inspector& in) {
  in.field("canvas_PopUp", canvas_PopUp);
  in.field("SE_script", SE_script);
  in.method("ShowMenu", [this] { ShowMenu(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

}  // namespace tp
