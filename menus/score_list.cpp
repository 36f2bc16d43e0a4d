// The score list's pop-in, its copy of the progress and its labels.
#include "menus/score_list.h"

#include <string>

#include "platform/engine/scene.h"
#include "puzzle/main_puzzle.h"
#include "startup/popup.h"

namespace tp {
namespace {

// Fills the score list once as it opens. Creation starts the pop-in and finds the puzzle; the
// first frame copies the puzzle's progress, then writes the labels in one language and the two
// counts from that copy. With no puzzle the copy keeps its initial zeros and both counts read 0.
struct Label {
  // A pointer to member, so one constant table serves any ScoreList: `this->*l.field` picks the
  // text of the list at hand.
  ComponentRef<Text> ScoreList::*field;
  const char* ja;
  const char* en;
};

constexpr Label kLabels[] = {
    {&ScoreList::titleText, "スコア一覧", "Score List"},
    {&ScoreList::Level_Text, "レベル", "level"},
    {&ScoreList::Stage_Text, "ステージ", "stage"},
    {&ScoreList::TitleSet_Text, "カード枚数固定", "Fixed number of cards"},
    {&ScoreList::reset_Text, "スコアリセット", "ReSet"},
    {&ScoreList::cardKotei_Text, "※シャッフル数固定するとレベルアップしません<BR>固定を解除するとレベルがアップします",
     "*If you fix the number of shuffles, you will not level up. If you release the fix, you will level up."},
};

}  // namespace

void ScoreList::on_create() {
  popup::pop_in(self(), popup::PopIn::Standard);
  GameController = find_puzzle(scene());
}

// Refreshes the copy alone. Run later as GetValue_00, it leaves the count texts as they were,
// since only the first frame writes them.
void ScoreList::copy_progress() {
  if (!GameController) return;
  progress = GameController->progress;
  total_playTime = GameController->total_playTime;
}

void ScoreList::on_first_frame() {
  copy_progress();
  const bool japanese = popup::is_japanese(scene());
  // A label that is not wired is skipped and the rest still get their text.
  for (const Label& l : kLabels)
    if (const ComponentRef<Text>& label = this->*l.field) label->text = japanese ? l.ja : l.en;
  if (Level_Count_Text) Level_Count_Text->text = std::to_string(progress.level);
  if (Stage_Count_Text) Stage_Count_Text->text = std::to_string(progress.clear_count);
}

void ScoreList::inspect(Inspector& in) {
  in.field("titleText", titleText);
  in.field("Level_Text", Level_Text);
  in.field("Stage_Text", Stage_Text);
  in.field("TitleSet_Text", TitleSet_Text);
  in.field("reset_Text", reset_Text);
  in.field("Level_Count_Text", Level_Count_Text);
  in.field("Stage_Count_Text", Stage_Count_Text);
  in.field("cardKotei_Text", cardKotei_Text);
  in.field("GameController", GameController);
  in.field("level", progress.level);
  in.field("clear_count", progress.clear_count);
  in.field("total_playTime", total_playTime);
  in.field("clear_flag", progress.clear_flag);
  in.field("cardLock_Flag", progress.locked);
  in.field("clear_count_lock", progress.clears_past_cap);
  in.field("clear_count_full", progress.clear_count_full);
  in.field("prov_level", progress.stage);
  in.method("GetValue_00", [this] { copy_progress(); });
}

}  // namespace tp
