// The entries of the settings menus: the maker's website, the privacy policy in the
// device language, the inquiry form and the close button. Each closes its menu in the
// same tap; the main scene's entries also let the board go (`MainMenuEntry`), the title
// scene's have no board (`TitleMenuEntry`). Addresses are the ones `PageLinks`
// holds, copied when the entry is created, and go out only through the device service.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace tp {

class SoundEffects;
class MainPuzzle;

// What both kinds of entry share.
class MenuEntryButton : public Component {
 public:
  std::string TOPIRO_link;
  std::string PP_j_link;
  std::string PP_e_link;
  std::string Inquiry_link;
  ComponentRef<SoundEffects> SE_script;

  void on_create() override;
  void open_maker_site();
  void open_privacy_policy();
  void open_inquiry_form();
  void on_close_tap();
  void play_open_sound();
  void play_close_sound();
  void inspect(Inspector& in) override;

 protected:
  ComponentRef<MainPuzzle> puzzle_;  // none for the title scene's entries

 private:
  // False once the menu is gone: a second entry handled in the frame that closed it.
  bool menu_open() const;
  void open(const std::string& address);
  void remove_panel();
  void resume();
};

class MainMenuEntry : public MenuEntryButton {
  TP_COMPONENT_NAMED(MainMenuEntry, "SET_menu_btn")
 public:
  ComponentRef<MainPuzzle> GameController;

  void on_create() override;
  // Clears the pause flag (for controls wired in the template).
  void resume_board();
  void inspect(Inspector& in) override;
};

class TitleMenuEntry : public MenuEntryButton {
  TP_COMPONENT_NAMED(TitleMenuEntry, "SET_menu_btn_Title")
};

}  // namespace tp
