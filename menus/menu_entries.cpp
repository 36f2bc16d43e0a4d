// The settings menus' entries, each in its own order of pause, address, removal and
// sound: the website and the inquiry play the open sound, the privacy policy and the
// close play none, and the inquiry lets the board go only after the rest.
#include "menus/menu_entries.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "startup/page_links.h"
#include "startup/popup.h"
#include "startup/sound_effects.h"

namespace tp {

void MenuEntryButton::on_create() {
  if (auto ids = scene().find_component<PageLinks>("_ScriptFolder")) {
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

void MenuEntryButton::open_maker_site() {
  if (!menu_open()) return;
  resume();
  open(TOPIRO_link);
  remove_panel();
  play_open_sound();
}

void MenuEntryButton::open_privacy_policy() {
  if (!menu_open()) return;
  resume();
  open(popup::is_japanese(scene()) ? PP_j_link : PP_e_link);
  remove_panel();
}

void MenuEntryButton::open_inquiry_form() {
  if (!menu_open()) return;
  open(Inquiry_link);
  remove_panel();
  play_open_sound();
  resume();
}

void MenuEntryButton::on_close_tap() {
  if (!menu_open()) return;
  resume();
  remove_panel();
}

void MenuEntryButton::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void MenuEntryButton::play_close_sound() {
  if (SE_script) SE_script->play_close_sound();
}

void MenuEntryButton::inspect(Inspector& in) {
  in.field("TOPIRO_link", TOPIRO_link);
  in.field("PP_j_link", PP_j_link);
  in.field("PP_e_link", PP_e_link);
  in.field("Inquiry_link", Inquiry_link);
  in.field("SE_script", SE_script);
  in.method("OnUserClick_TOPIRO", [this] { open_maker_site(); });
  in.method("OnUserClickPrivacyPolicy", [this] { open_privacy_policy(); });
  in.method("OnUserClick_Inquiry", [this] { open_inquiry_form(); });
  in.method("OnUserClick_close", [this] { on_close_tap(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
  in.method("popup_close_se", [this] { play_close_sound(); });
}

void MainMenuEntry::on_create() {
  MenuEntryButton::on_create();
  puzzle_ = GameController = find_puzzle(scene());
}

void MainMenuEntry::resume_board() { popup::resume(GameController); }

void MainMenuEntry::inspect(Inspector& in) {
  MenuEntryButton::inspect(in);
  in.field("GameController", GameController);
  in.method("CallFunction_00", [this] { resume_board(); });
}

}  // namespace tp
