// The how-to page and its close button.
#include "menus/howto.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "startup/popup.h"
#include "startup/sound_effects.h"

namespace tp {
namespace {

// Fills the how-to page in the device language and holds the puzzle paused while the page is up.
// Creation looks up the puzzle; the first frame writes the labels and then pauses through that
// reference, so the lookup has to come first. The close button looks the puzzle up for itself,
// lets it go and then removes the page by its tag. The two components share no fields: the puzzle
// and the tag are what link them.
constexpr const char* kTitle_j = "遊び方";
constexpr const char* kTitle_e = "How to play";
constexpr const char* kMain_j =
    "左のアイコンに合わせて9両の車輌を正しい位置に連結して下さい。<BR>揃ったら列車は走ってきます。<BR>"
    "レベルが上がるとシャッフルされる車輌の数が増えていき簡易度が上がっていきます。<BR>"
    "シャッフルされる数を固定したい場合は右上の設定メニューから<BR>クリアしたレベルまでの車輌数を固定できます";
// On a computer (the desktop, a browser there), a line more says that no mouse is needed.
constexpr const char* kKeys_j = "<BR>キーボード：矢印キーで選び、Enterで持ち上げて置く。Tabでボタンへ。ゲームパッドも可。";
// Starts with <BR> because it is joined straight onto kMain_e, which ends without a line break.
constexpr const char* kKeys_e =
    "<BR>Keyboard: arrow keys move, Enter or Space picks up and drops a car, Tab goes to the buttons. A gamepad works "
    "too.";
constexpr const char* kMain_e =
    "Please connect the 9 cars in the correct position according to the icon on the left. Once all the cars are "
    "connected, the train will start running. As the level increases, the number of cars that are shuffled "
    "increases and the level of simplicity increases. If you want to fix the number of cars that are shuffled, "
    "you can fix the number of cars up to the level you have cleared from the setting menu on the upper right.";

}  // namespace

void HowtoPage::on_create() {
  popup::pop_in(self(), popup::PopIn::Standard);
  GameController = find_puzzle(scene());
}

void HowtoPage::on_first_frame() {
  const bool japanese = popup::is_japanese(scene());
  if (titleText) titleText->text = japanese ? kTitle_j : kTitle_e;
  if (mainText) {
    mainText->text = japanese ? kMain_j : kMain_e;
    // The key line is added to the text assigned just above, so running this again would not
    // double it.
    if (services().device.has_keyboard()) mainText->text += japanese ? kKeys_j : kKeys_e;
  }
  pause_board();
}

void HowtoPage::pause_board() {
  popup::hold_pause(object());
  popup::pause(GameController);
}

void HowtoPage::inspect(Inspector& in) {
  in.field("titleText", titleText);
  in.field("mainText", mainText);
  in.field("GameController", GameController);
  in.method("CallFunction_00", [this] { pause_board(); });
}

void HowtoCloseButton::on_create() {
  SE_script = popup::find_sounds(scene());
  // Calling an empty std::function throws, hence the test. find_interstitial has to be set before
  // creation, as it is asked only here.
  if (find_interstitial) adMobScript = find_interstitial(scene());
  GameController = find_puzzle(scene());
}

// The page goes last, so the steps before it run while the button's object is still in place.
void HowtoCloseButton::on_tap() {
  resume_board();
  play_close_sound();
  adMobScript();
  popup::close_own(object(), popup::kHowtoTag);
}

void HowtoCloseButton::resume_board() { popup::resume(GameController, object()); }

void HowtoCloseButton::play_close_sound() {
  if (SE_script) SE_script->play_close_sound();
}

void HowtoCloseButton::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("adMobScript", adMobScript.target());
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("CallFunction_00", [this] { resume_board(); });
  in.method("popup_close_se", [this] { play_close_sound(); });
}

}  // namespace tp
