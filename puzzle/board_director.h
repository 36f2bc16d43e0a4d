// What both puzzle directors share: the board value they drive and the car objects that
// show it, the board's editor fields (cars, icons, position list, catalogue), one frame of
// the pointer and the keys on an open board, the draw of a deal's three trains, the
// shuffle, and the cars' run-off at a clear. Each director keeps its own rules around
// these: the main puzzle its levels, counting, saving and one-axis drag; the picture
// puzzle its free drag, its two trades a deal and its sound on every press in the band.
//
// The board's invariant: after every deal and every drop the cars stand one each on the
// home places; only a car being held is elsewhere. The car objects stand where the value
// has them, but while the trains run off, which is their own animation. The pop-up core's
// pause flag comes with the base class; only the main scene has pop-ups that raise it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"
#include "platform/engine/visuals.h"
#include "puzzle/board.h"
#include "puzzle/catalogue.h"
#include "puzzle/key_cursor.h"
#include "startup/board_pause.h"

namespace tp {

class SoundEffects;

class BoardDirector : public BoardPause {
 public:
  // ---- Editor fields: the board
  std::vector<ObjectRef> pieces;                 // the nine cars; list order is the board's index order
  ObjectRef piece_01, piece_02, piece_03;        // train 1
  ObjectRef piece_04, piece_05, piece_06;        // train 2
  ObjectRef piece_07, piece_08, piece_09;        // train 3
  ObjectRef piece_01_0, piece_02_0, piece_03_0;  // the train icons (pictures only)
  ComponentRef<Text> positionText2;              // diagnostic list of the cars' positions
  std::shared_ptr<const Catalogue> dataStructure;
  ComponentRef<SoundEffects> SE_script;

  // ---- The current deal's trains
  int category_rand_00 = 0, category_rand_01 = 1, category_rand_02 = 2;
  int type_rand_00 = 0, type_rand_01 = 0, type_rand_02 = 0;

  std::vector<Vec3> originalPositions;  // piece_01..piece_09 when the board was solved
  Vec2 touchStartPos;                   // world point of the last press

  void on_frame() override;  // the board's input, while the board is open

  // The board as it stands (see board.h): what every reader outside the puzzle reads.
  Board board() const;
  // Puts car i at `at[i]`, at rest: a set-up of a position, as a test or a tool makes one.
  void place_cars(const std::vector<Vec2>& at);
  void log_car_positions();

  void play_pick_up_sound();
  void play_open_sound();
  void play_solved_sound();
  void play_run_off_sound();

 protected:
  // Which presses sound: those that pick up a car, or every press inside the band.
  enum class PressSound { OnACar, InTheBand };
  BoardDirector(board::DragRule rule, PressSound press_sound) : rule_(rule), press_sound_(press_sound) {}

  // The first frame's board: the home places read from the cars as the scene places them,
  // and the board as the keys' focus stop.
  void set_up_board();
  // The drop that left every car home, in the drop's frame.
  virtual void solved_board() = 0;

  bool clearing() const { return board_.clearing; }
  // A held car goes back first: a deal moves cars only among the home places.
  void put_back_held();
  // Draws three trains, one of each category, and gives their pictures to the icons and cars.
  void draw_trains();
  // The shuffle at the end of a deal.
  void shuffle(int trades);
  // The clear's first steps: the gate shut, the icons hidden, the solved places kept.
  void begin_clear();
  // The gate opened again (the next deal has been made).
  void end_clear() { board_.clearing = false; }
  // Each car runs 25 units left in 1 s, waits 2 s, then jumps back to its solved place.
  void run_cars_off();
  void set_icons_active(bool active);
  void set_cars_shown(bool shown);
  // The nine cars by name, train 1 to 3.
  std::array<ObjectRef, 9> cars() const;
  std::array<ObjectRef, 3> icons() const;
  // The pick-up place, as the dumps show it.
  Vec3 original_position() const { return {board_.picked_up_at.x, board_.picked_up_at.y, 0}; }
  // The held car's object, or none.
  ObjectRef selected_piece() const;
  // The shared fields under their own names, for each director's inspect() to list in its order:
  // piece_01..piece_09, the three icons, the six drawn indices.
  void inspect_cars(Inspector& in) const;
  void inspect_icons(Inspector& in) const;
  void inspect_draw(Inspector& in) const;

 private:
  // One frame of the pointer and the keys on an open board.
  void read_input();
  // Ends a run-off still under way and puts every car object where the board has it.
  void show_board();

  board::DragRule rule_;
  PressSound press_sound_;
  Board board_;
  board::KeyCursor keys_;
  std::array<TweenHandle, 9> run_tweens_{};
  std::array<TweenHandle, 9> return_tweens_{};
};

// The scene's puzzle director: the main puzzle on "GameController" or the picture puzzle on
// "PuzzleDirector"; none where the scene has no board (the title scene).
ComponentRef<BoardDirector> find_board_director(const Scene& scene);

}  // namespace tp
