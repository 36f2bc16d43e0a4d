// The entries of the settings menus: the maker's website, the privacy policy in the
// device language, the inquiry form and the close button. Each closes its menu in the
// same tap; the main scene's entries also let the board go (`SET_menu_btn`), the title
// scene's have no board (`SET_menu_btn_Title`). Addresses are the ones `ID_Controller`
// holds, copied when the entry is created, and go out only through the device service.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace tp {

class Audio_Controller;
class GameControllerScript;

// What both kinds of entry share.
class MenuEntryButton : public Component {
 public:
  std::string TOPIRO_link;
  std::string PP_j_link;
  std::string PP_e_link;
  std::string Inquiry_link;
  ComponentRef<Audio_Controller> SE_script;

  void on_create() override;
  void OnUserClick_TOPIRO();
  void OnUserClickPrivacyPolicy();
  void OnUserClick_Inquiry();
  void OnUserClick_close();
  void popup_open_se();
  void popup_close_se();
  void inspect(Inspector& in) override;

 protected:
  ComponentRef<GameControllerScript> puzzle_;  // none for the title scene's entries

 private:
  // False once the menu is gone: a second entry handled in the frame that closed it.
  bool menu_open() const;
  void open(const std::string& address);
  void remove_panel();
  void resume();
};

class SET_menu_btn : public MenuEntryButton {
  TP_COMPONENT(SET_menu_btn)
 public:
  ComponentRef<GameControllerScript> GameController;

  void on_create() override;
  // Clears the pause flag (for controls wired in the template).
  void CallFunction_00();
  void inspect(Inspector& in) override;
};

class SET_menu_btn_Title : public MenuEntryButton {
  TP_COMPONENT(SET_menu_btn_Title)
};

}  // namespace tp
