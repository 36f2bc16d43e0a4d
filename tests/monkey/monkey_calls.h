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
    // The puzzle's operations that the stage panel, the reset and the score list call
    // (prov_level_N and release_lock stand in for the stage panel's buttons for now).
    {"MainScene", "@GameControllerScript", "lock_start"},
    {"MainScene", "@GameControllerScript", "lock_end"},
    {"MainScene", "@GameControllerScript", "reset"},
    {"MainScene", "@GameControllerScript", "save_start"},
    {"MainScene", "@GameControllerScript", "release_lock"},
    {"MainScene", "@GameControllerScript", "prov_level_1"},
    {"MainScene", "@GameControllerScript", "prov_level_4"},
    {"MainScene", "@GameControllerScript", "prov_level_8"},
    {"MainScene", "@kanstoScript", "OnUserClick_close"},
    {"MainScene", "@AdMobInterstitial", "ShowAdMobInterstitial"},
    // Sounds every scene's controls may play.
    {"", "@Audio_Controller", "po_se"},
    {"", "@Audio_Controller", "popup_open_se"},
};

// A pop-up that pauses the board: an object with this tag carrying this component.
struct PausingPopup {
  std::string_view tag;
  std::string_view component;
};

// The level-cap notice ("Set_menu", kanstoScript) does not pause the board. The settings
// menu, the how-to and the other pop-ups join this list as they land.
inline constexpr PausingPopup kPausingPopups[] = {
    {"", ""},  // placeholder so the array is never empty; matches nothing
};

}  // namespace tp::monkey
