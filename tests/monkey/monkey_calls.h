// What the monkey may do besides pointer input: per scene, the public operations that the
// game's own buttons, menus and pop-ups call, as `call SELECTOR.METHOD` lines, and the
// pop-ups that pause the board while they are open. A new menu or pop-up adds its
// operations and its pausing tag here; the monkey calls only the operations whose object
// is in the scene and active at that moment.
#pragma once

#include <string_view>

namespace tp::monkey {

struct Call {
  std::string_view scene;  // "" for every scene
  std::string_view selector;
  std::string_view method;
};

inline constexpr Call kCalls[] = {
    // The launch flow's buttons.
    {"IntroScene", "@UnderstandBtnScript", "onClickAct"},
    {"IntroScene", "@intro_controller_Script", "OS_checkState"},
    {"TitleScene", "@StartBtnScript", "onClickAct"},
    // The menus' and pop-ups' tap handlers. (The CallFunction_00 and GetValue_00 steps
    // that only the scene editor wires are left out: they set the pause flag or copy
    // values on their own, which no control does.)
    {"", "@SET_menu", "ShowMenu"},
    {"", "@SET_menu_Title", "ShowMenu"},
    {"", "@SET_menu_btn", "OnUserClick_close"},
    {"", "@SET_menu_btn", "OnUserClick_TOPIRO"},
    {"", "@SET_menu_btn", "OnUserClickPrivacyPolicy"},
    {"", "@SET_menu_btn", "OnUserClick_Inquiry"},
    {"", "@SET_menu_btn_Title", "OnUserClick_close"},
    {"", "@SET_menu_btn_Title", "OnUserClick_TOPIRO"},
    {"", "@SET_menu_reset_btn", "OnUserClick_reset"},
    {"", "@comp_reset_BTN", "onClickAct"},
    {"", "@PopUp_close_Script", "onClickAct"},
    {"", "@howtoBtnScript", "onClickAct"},
    {"", "@howto_close_Script", "onClickAct"},
    {"", "@menu_btn", "onClickAct"},
    {"", "@ChuuiScript", "onClickAct"},
    {"", "@BTN_SP_Script", "onClickAct"},
    {"", "@SelectBTN_Script", "OnClick_act"},
    {"", "@SelectStage_Script", "SetStage"},
    {"", "@SelectStage_Script", "Stage_unlock"},
    {"", "@SelectStage_Script", "cardLock_btn"},
    {"", "@SelectStage_Script", "OnUserClick_mode_chang"},
    {"MainScene", "@kanstoScript", "OnUserClick_close"},
    // The rating dialog and its entries.
    {"", "@Star_btn_Script", "onClickAct"},
    {"", "@StoreReviewManager_set", "onClickAct"},
    {"", "@hoshi_Script", "onClickAct01"},
    {"", "@hoshi_Script", "onClickAct03"},
    {"", "@hoshi_Script", "onClickAct05"},
    {"", "@hoshi_Script", "onClickAct1"},
    {"", "@hoshi_Script", "onClickAct4"},
    {"", "@hoshi_Script", "onClickAct5"},
    {"", "@hyouka_Script", "onClickAct"},
    {"", "@hyouka_sumi_Script", "onClickAct"},
    {"", "@tap_close2_Script", "onClickAct"},
    // The passing trains' sources, called by their timers.
    {"", "@Ushiro_Densha_Script", "Densha_dasu"},
    // The puzzle's operations that the menus call.
    {"MainScene", "@GameControllerScript", "lock_start"},
    {"MainScene", "@GameControllerScript", "lock_end"},
    {"MainScene", "@GameControllerScript", "save_start"},
    {"MainScene", "@AdMobInterstitial", "ShowAdMobInterstitial"},
    {"MainScene", "@AdMobInterstitial", "LoadInterstitialAd"},
    {"MainScene", "@GoogleAds", "RequestBanner"},
    {"MainScene", "@AdGDPR", "LoadAndShowConsentForm"},
    {"", "@Gdpr_btn", "onClickAct"},
    {"", "@densha_tap", "onClickAct"},
    // Sounds every scene's controls may play.
    {"", "@Audio_Controller", "po_se"},
    {"", "@Audio_Controller", "popup_open_se"},
};

// A pop-up that pauses the board: an object with this tag carrying this component.
struct PausingPopup {
  std::string_view tag;
  std::string_view component;
};

// The level-cap notice ("Set_menu", LevelCapNotice) does not pause the board.
inline constexpr PausingPopup kPausingPopups[] = {
    {"Set_menu", "menuScript"},         // the settings menu
    {"popup", "PopUp_open_Script"},     // the reset confirmation
    {"howto", "howtoScript"},           // the how-to pages
    {"review", "PopUp_Script_review"},  // the rating dialog
};

}  // namespace tp::monkey
