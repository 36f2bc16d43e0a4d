// The settings menus' entries, each in its own order of pause, address, removal and
// sound: the website and the inquiry play the open sound, the privacy policy and the
// close play none, and the inquiry lets the board go only after the rest.
#include "menus/set_menu_btn.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"
#include "startup/id_controller.h"
#include "startup/popup.h"

namespace tp {

void MenuEntryButton::on_create() {
  if (auto ids = scene().find_component<ID_Controller>("_ScriptFolder")) {
    TOPIRO_link = ids->TOPIRO_link;
    PP_j_link = ids->PP_j_link;
    PP_e_link = ids->PP_e_link;
    Inquiry_link = ids->Inquiry_link;
  }
  SE_script = popup::find_sounds(scene());
}

bool MenuEntryButton::menu_open() const { return !object().removed(); }

void MenuEntryButton::open(const std::string& address) {
  // A link left empty by a bad host setting has nowhere to go; the menu still closes.
  if (!address.empty()) services().device.open_url(address);
}

void MenuEntryButton::remove_panel() { popup::close_own(object(), popup::kMenuTag); }

void MenuEntryButton::resume() { popup::resume(puzzle_, object()); }

void MenuEntryButton::OnUserClick_TOPIRO() {
  if (!menu_open()) return;
  resume();
  open(TOPIRO_link);
  remove_panel();
  popup_open_se();
}

void MenuEntryButton::OnUserClickPrivacyPolicy() {
  if (!menu_open()) return;
  resume();
  open(popup::is_japanese(scene()) ? PP_j_link : PP_e_link);
  remove_panel();
}

void MenuEntryButton::OnUserClick_Inquiry() {
  if (!menu_open()) return;
  open(Inquiry_link);
  remove_panel();
  popup_open_se();
  resume();
}

void MenuEntryButton::OnUserClick_close() {
  if (!menu_open()) return;
  resume();
  remove_panel();
}

void MenuEntryButton::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void MenuEntryButton::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

void MenuEntryButton::inspect(Inspector& in) {
  in.field("TOPIRO_link", TOPIRO_link);
  in.field("PP_j_link", PP_j_link);
  in.field("PP_e_link", PP_e_link);
  in.field("Inquiry_link", Inquiry_link);
  in.field("SE_script", SE_script);
  in.method("OnUserClick_TOPIRO", [this] { OnUserClick_TOPIRO(); });
  in.method("OnUserClickPrivacyPolicy", [this] { OnUserClickPrivacyPolicy(); });
  in.method("OnUserClick_Inquiry", [this] { OnUserClick_Inquiry(); });
  in.method("OnUserClick_close", [this] { OnUserClick_close(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
  in.method("popup_close_se", [this] { popup_close_se(); });
}

void SET_menu_btn::on_create() {
  MenuEntryButton::on_create();
  puzzle_ = GameController = find_puzzle(scene());
}

void SET_menu_btn::CallFunction_00() { popup::resume(GameController); }

void SET_menu_btn::inspect(Inspector& in) {
  MenuEntryButton::inspect(in);
  in.field("GameController", GameController);
  in.method("CallFunction_00", [this] { CallFunction_00(); });
}

}  // namespace tp
