// The score list of the main menu: the reached level and the stage (the clear count),
// and the labels of the menu's progress section (the stage panel's title and note, the
// reset button's label), in the device language. It reads the puzzle once, when it
// first shows; the menu is rebuilt at every opening.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/visuals.h"
#include "puzzle/progress.h"

namespace tp {

class MainPuzzle;

class ScoreList : public Component {
  TP_COMPONENT_NAMED(ScoreList, "score_menuScript")
 public:
  ComponentRef<Text> titleText, Level_Text, Stage_Text, TitleSet_Text, reset_Text, Level_Count_Text, Stage_Count_Text,
      cardKotei_Text;
  ComponentRef<MainPuzzle> GameController;
  Progress progress{0, 0, 0, false, 0, 0, 0, 0};  // the puzzle's, as the menu opened
  float total_playTime = 0;

  void on_create() override;       // the standard pop-in; finds the puzzle
  void on_first_frame() override;  // the values and the labels
  void inspect(Inspector& in) override;

  void copy_progress();
};

}  // namespace tp
