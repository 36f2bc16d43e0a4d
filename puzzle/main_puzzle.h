// The puzzle controller of the main scene, on the object "GameController": the board and
// its drag-and-swap input, dealing, the clear sequence with its levels, and the saved
// progress with the shuffle-count lock.
//
// One deal: the first frame loads the progress and deals; a press in the middle band
// picks up a car, the drag slides it along one axis, the drop swaps it with the first car
// it covers by a quarter of its own box. When every car is home the clear sequence runs:
// t = 0 gate closed, clear counted and saved; 0.25 s correct mark; 1 s run-off; 1.5 s
// level-up mark; 2.7 s interstitial (level 3 and up); 4 s cars hidden; 5 s next deal.
// The board itself, its input and the run-off are the shared director's (board_director.h).
#pragma once

#include "platform/engine/hook.h"
#include "platform/engine/object_def.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"
#include "puzzle/board_director.h"
#include "puzzle/progress.h"

namespace tp {

class MainPuzzle : public BoardDirector {
  TP_COMPONENT_NAMED(MainPuzzle, "GameControllerScript")
 public:
  MainPuzzle() : BoardDirector(board::DragRule::OneAxis, PressSound::OnACar) {}

  // ---- Editor fields: dealing, marks and labels
  // The interstitial moments (every tenth deal of a fixed count, a clear from level 3 on):
  // the scene connects them to its interstitial; unconnected, no ad is shown.
  Hook adMobScript;
  bool testmode = false;
  int test_level = 0;
  ObjectRef Lockchu, Lock_Stage;
  ComponentRef<Text> card_countText;
  ComponentRef<Text> LevelText;
  ComponentRef<Text> clear_countText;

  // ---- Editor fields: the clear sequence
  Template correctImageTemplate;
  Template levelupTemplate;
  Template Kanstopopup;
  ObjectRef canvas_PopUp;

  // ---- Deal state
  int cardsToMatch = 0;
  int inter_count = 0;  // deals made while the count was fixed, since the scene loaded

  // ---- The progress record, loaded on the first frame and saved at every clear
  Progress progress;
  float total_playTime = 0;
  int playTime = 0;

  // ---- Lifecycle
  void on_create() override;
  void on_first_frame() override;  // the start sequence
  void inspect(Inspector& in) override;

  // ---- Dealing
  void deal();
  void shuffle_cars();

  // ---- Progress and lock
  void save_start();
  void reset();
  void lock_start();
  void lock_end();

  // ---- Sound pass-throughs for controls wired in the scene
  void play_deal_sound();
  void play_level_up_sound();

  // ---- The clear sequence's routines
  Routine show_correct_mark();
  Routine run_off_after_a_second();
  Routine deal_after_clear();
  Routine level_up_after_clear();
  Routine interstitial_after_level_up();

 private:
  // The level-cap notice copied by the last clear at the cap, while it is open.
  ObjectRef kansto_shown;
  void set_marks_active(bool active);
  void solved_board() override;
};

// The puzzle controller of the scene object "GameController"; none where the scene has
// no puzzle (the title scene).
ComponentRef<MainPuzzle> find_puzzle(const Scene& scene);

}  // namespace tp
