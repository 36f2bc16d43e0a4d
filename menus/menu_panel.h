// The menu panels: the main scene's (texts, and the consent entry shown only where
// consent applies) and the title scene's (texts only), both popping in when copied; and
// two small pop-in behaviours for any object of a menu.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/visuals.h"

namespace tp {

// On the root of the main scene's menu panel.
class MainMenuPanel : public Component {
  TP_COMPONENT_NAMED(MainMenuPanel, "menuScript")
 public:
  ComponentRef<Text> titleText, ppText, topiroText, inquiryText, reviewText, SetText, gdprText;
  ComponentRef<Text> resetText;   // never written here: it keeps the text it was built with
  ObjectRef GDPR_Text, GDPR_btn;  // the consent entry
  bool eu_kennai = false;         // consent applies to this player
  // Asked on the first frame; the scene connects it to its consent sequence (none: the
  // entry stays hidden).
  std::function<bool(const Scene&)> consent_applies;

  void on_create() override;       // the standard pop-in
  void on_first_frame() override;  // the texts, then the consent entry
  void inspect(Inspector& in) override;
};

// On the root of the title scene's menu panel.
class TitleMenuPanel : public Component {
  TP_COMPONENT_NAMED(TitleMenuPanel, "menuScript_Title")
 public:
  ComponentRef<Text> titleText, ppText, topiroText, inquiryText;

  void on_create() override;
  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

// The standard pop-in on its object when created.
class MenuPopIn : public Component {
  TP_COMPONENT_NAMED(MenuPopIn, "menu_open_Script")
 public:
  void on_create() override;
};

// The width-and-height pop-in on its object's first frame.
class MenuSizePopIn : public Component {
  TP_COMPONENT_NAMED(MenuSizePopIn, "Menu_PopUp_Script")
 public:
  void on_first_frame() override;
};

}  // namespace tp
