// The level-cap notice's pop-in, texts and close.
#include "menus/level_cap_notice.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {
namespace {

// Puts the level-cap message on a popup in the device language and takes the popup away on its
// close tap. Creation starts the pop-in, the first frame fills whichever of the two labels are
// connected, and the close hands over its own object along with the tag, since the tag alone does
// not tell this popup from the settings menu.
constexpr const char* kTitle_j = "レベル上限に達しました";
constexpr const char* kTitle_e = "Level cap reached";
constexpr const char* kMain_j =
    "レベル上限に達したため、これ以上レベルアップはされません<BR>ただし、ゲームを続けることは出来ます<BR>"
    "あるいはメニューから枚数固定の設定を行い、好きな枚数で遊ぶことが出来ます<BR>"
    "今後のアップデートでさらに上位のレベルを作成する予定です<BR>そのときは引き続きゲームできるようになります<BR>"
    "乞うご期待！";
// Adjacent literals join with nothing between them, so a piece cut inside a sentence carries its
// own trailing space: "playing " and "the game" give "playing the game".
constexpr const char* kMain_e =
    "You have reached the level limit and will no longer be able to level up.However, you can continue playing "
    "the game.Or you can set the number of cards to a fixed number from the menu and play with any number of "
    "cards you like.<BR>We plan to create higher levels in future updates.<BR>At that time, you will be able to "
    "continue playing the game.<BR>Stay tuned!";

}  // namespace

void LevelCapNotice::on_create() { popup::pop_in(self(), popup::PopIn::Standard); }

void LevelCapNotice::on_first_frame() {
  const bool japanese = popup::is_japanese(scene());
  if (titleText) titleText->text = japanese ? kTitle_j : kTitle_e;
  if (mainText) mainText->text = japanese ? kMain_j : kMain_e;
}

void LevelCapNotice::on_close_tap() { popup::close_own(object(), popup::kMenuTag); }

void LevelCapNotice::inspect(Inspector& in) {
  in.field("titleText", titleText);
  in.field("mainText", mainText);
  in.method("OnUserClick_close", [this] { on_close_tap(); });
}

}  // namespace tp
