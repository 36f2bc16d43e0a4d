// The picture puzzle: the plain form of the board for a scene of its own. It deals three
// trains, lets the player drag a car freely within 2 units sideways and 1 up or down and
// drop it on another to swap, and when every car is home runs the trains off at once and
// deals again 3 s after the solving drop, endlessly. No levels, counting, saving, pause,
// ads or marks; every deal makes two trades.
//
// Clear timeline from the solving drop: t = 0 icons hidden, both sounds, the cars start
// 25 units to the left; t = 1 they arrive; t = 3 they jump back to their solved places,
// then the icons show and the next deal is made.
//
// NOTE: input is shut from the solving drop until the next deal, as on the main board: a
// car picked up during the run-off would end with its x restored by the jump back and its
// y where the drag left it, and the board could no longer be solved.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"
#include "platform/engine/visuals.h"
#include "puzzle/board.h"
#include "puzzle/car_hand.h"
#include "puzzle/key_cursor.h"
#include "puzzle/catalogue.h"

namespace tp {

class SoundEffects;
class CatalogueSampler;

class PicturePuzzle : public Component {
  TP_COMPONENT_NAMED(PicturePuzzle, "PicturePuzzleSceneDirector")
 public:
  ComponentRef<SoundEffects> SE_script;                  // found on "_ScriptFolder" on the first frame
  ComponentRef<CatalogueSampler> randomElementSelector;  // kept for the scene; unused
  std::vector<ObjectRef> pieces;                         // the nine cars; list order is the board's index order
  int gridSize = 3;                                      // kept for the scene; the board is always 3 x 3
  float overlapThreshold = 0.5f;                         // kept for the scene; a drop needs a quarter, as always
  int level = 1;                                         // the shuffle level; nothing changes it, so 2 trades a deal
  std::shared_ptr<const Catalogue> dataStructure;
  Vec2 touchStartPos;  // world point of the last press
  ObjectRef selectedPiece;
  Vec3 originalPosition;                    // where the held car was picked up
  std::array<Vec3, 9> originalPositions{};  // piece_01..piece_09 when the board was solved
  std::vector<Vec2> startPositions;         // home place of each entry of `pieces`
  ComponentRef<Text> positionText2;         // diagnostic list of the cars' positions
  int category_rand_00 = 0, category_rand_01 = 1, category_rand_02 = 2;
  int type_rand_00 = 0, type_rand_01 = 0, type_rand_02 = 0;
  ObjectRef piece_01_0, piece_02_0, piece_03_0;  // the train icons
  ObjectRef piece_01, piece_02, piece_03;        // train 1
  ObjectRef piece_04, piece_05, piece_06;        // train 2
  ObjectRef piece_07, piece_08, piece_09;        // train 3

  // Set from the solving drop until the next deal: no input is read meanwhile.
  bool sorotta_on = false;

  void on_first_frame() override;  // the start sequence: sounds, home places, first deal
  void on_frame() override;        // the board's input
  void inspect(Inspector& in) override;

  // Makes a deal: draws three trains (logging the four drawn indices), gives them their
  // pictures and shuffles.
  void deal();
  // 2 trades (level + 1 for levels 2 to 8): car i swaps places with a random car j.
  void shuffle_cars();
  bool covers_enough(ObjectRef piece, ObjectRef selected) const;
  bool all_cars_home() const { return board().solved(); }
  // The board as it stands (see board.h): what every reader outside the puzzle reads.
  Board board() const;
  // Puts car i at `at[i]`, at rest: a set-up of a position, as a test or a tool makes one.
  void place_cars(const std::vector<Vec2>& at);
  void set_car_depth(ObjectRef piece, float zPosition);
  void log_car_positions();
  // Starts the run-off: each car 25 units left in 1 s, then back to its solved x after 2 s.
  void run_cars_off();
  // Waits 3 s after the solving drop, shows the icons and deals.
  Routine deal_after_run_off();

  void play_pick_up_sound();
  void play_open_sound();
  void play_solved_sound();
  void play_run_off_sound();

 private:
  std::array<ObjectRef, 9> cars() const;
  std::array<ObjectRef, 3> icons() const;
  void set_icons_active(bool active);
  // The held car, lent to the shared hand for one call.
  board::CarHand hand() { return {selectedPiece, originalPosition}; }
  board::KeyCursor keys_;
  // One frame of the pointer and the keys on an open board.
  void read_input();
  void solved_board();
  void return_held_piece();
  // Ends any run-off step still pending, leaving every car on its solved x.
  void finish_run_off();

  std::array<TweenHandle, 9> run_tweens_{};
  std::array<TweenHandle, 9> return_tweens_{};
};

}  // namespace tp
