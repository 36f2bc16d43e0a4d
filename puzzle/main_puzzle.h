// The puzzle controller of the main scene, on the object "GameController": the board and
// its drag-and-swap input, dealing, the clear sequence with its levels, and the saved
// progress with the shuffle-count lock.
//
// One deal: the first frame loads the progress and deals; a press in the middle band
// picks up a car, the drag slides it along one axis, the drop swaps it with the first car
// it covers by a quarter of its own box. When every car is home the clear sequence runs:
// t = 0 gate closed, clear counted and saved; 0.25 s correct mark; 1 s run-off; 1.5 s
// level-up mark; 2.7 s interstitial (level 3 and up); 4 s cars hidden; 5 s next deal.
//
// The board's invariant: after every deal and every drop the nine cars stand one each
// on the nine home places; only a car being held is elsewhere.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/math.h"
#include "platform/engine/object_def.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"
#include "puzzle/board.h"
#include "puzzle/car_hand.h"
#include "puzzle/catalogue.h"
#include "puzzle/key_cursor.h"
#include "puzzle/progress.h"
#include "startup/board_pause.h"

namespace tp {

class SoundEffects;

class MainPuzzle : public BoardPause {
  TP_COMPONENT_NAMED(MainPuzzle, "GameControllerScript")
 public:
  // ---- Editor fields: the board
  std::vector<ObjectRef> pieces;                 // the nine cars; list order is the board's index order
  ObjectRef piece_01, piece_02, piece_03;        // train 1
  ObjectRef piece_04, piece_05, piece_06;        // train 2
  ObjectRef piece_07, piece_08, piece_09;        // train 3
  ObjectRef piece_01_0, piece_02_0, piece_03_0;  // the train icons (pictures only)
  ComponentRef<Text> positionText2;              // diagnostic list of the cars' positions

  // ---- Editor fields: dealing, marks and labels
  std::shared_ptr<const Catalogue> dataStructure;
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

  // ---- Board state
  std::vector<Vec2> startPositions;  // home place of each entry of `pieces`
  ObjectRef selectedPiece;
  Vec3 originalPosition;
  bool sorotta_on = false;  // from the solving drop until the next deal's shuffle

  // ---- Deal state
  int category_rand_00 = 0, category_rand_01 = 1, category_rand_02 = 2;
  int type_rand_00 = 0, type_rand_01 = 0, type_rand_02 = 0;
  int cardsToMatch = 0;
  int inter_count = 0;  // deals made while the count was fixed, since the scene loaded

  // ---- Clear state
  std::vector<Vec3> originalPositions;  // piece_01..piece_09 when the board was solved

  // ---- The progress record, loaded on the first frame and saved at every clear
  Progress progress;
  float total_playTime = 0;
  int playTime = 0;

  ComponentRef<SoundEffects> SE_script;

  // ---- Lifecycle
  void on_create() override;
  void on_first_frame() override;  // the start sequence
  void on_frame() override;        // the board's input
  void inspect(Inspector& in) override;

  // ---- Board
  bool covers_enough(ObjectRef piece, ObjectRef selected) const;
  bool all_cars_home() const { return board().solved(); }
  // The board as it stands (see board.h): what every reader outside the puzzle reads.
  Board board() const;
  // Puts car i at `at[i]`, at rest: a set-up of a position, as a test or a tool makes one.
  void place_cars(const std::vector<Vec2>& at);
  void set_car_depth(ObjectRef piece, float zPosition);
  void log_car_positions();

  // ---- Dealing
  void deal();
  void shuffle_cars();

  // ---- Progress and lock
  void save_start();
  void reset();
  void lock_start();
  void lock_end();

  // ---- Sound pass-throughs for controls wired in the scene
  void play_pick_up_sound();
  void play_open_sound();
  void play_solved_sound();
  void play_run_off_sound();
  void play_deal_sound();
  void play_level_up_sound();

  // ---- The clear sequence's routines
  Routine show_correct_mark();
  Routine run_cars_off();
  Routine deal_after_clear();
  Routine level_up_after_clear();
  Routine interstitial_after_level_up();

 private:
  // The level-cap notice copied by the last clear at the cap, while it is open.
  ObjectRef kansto_shown;
  // The nine cars by name, train 1 to 3.
  std::array<ObjectRef, 9> cars() const;
  std::array<ObjectRef, 3> icons() const;
  void set_marks_active(bool active);
  void set_cars_active(bool active);
  void set_icons_active(bool active);
  // Puts a held car back on its pick-up place, at rest, and lets go of it.
  void return_held_piece();
  // The held car, lent to the shared hand for one call.
  board::CarHand hand() { return {selectedPiece, originalPosition}; }
  // The board as the keys' focus stop, and their cursor on it.
  void take_keys();
  // One frame of the pointer and the keys on an open board.
  void read_input();
  board::KeyCursor keys_;
  void solved_board();
  void draw_trains();
};

// The puzzle controller of the scene object "GameController"; none where the scene has
// no puzzle (the title scene).
ComponentRef<MainPuzzle> find_puzzle(const Scene& scene);

}  // namespace tp
