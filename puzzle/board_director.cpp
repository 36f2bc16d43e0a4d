// The shared board director: the board value's set-up, input, deal steps, run-off and view.
#include "puzzle/board_director.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/board_pieces.h"
#include "puzzle/car_hand.h"
#include "puzzle/train_draw.h"
#include "startup/sound_effects.h"

namespace tp {
namespace {

constexpr float kRunOff = 25;  // world units to the left
constexpr float kRunSeconds = 1;
constexpr float kWaitOffScreen = 2;  // before the jump back

}  // namespace

// "GameController" is asked first, so a scene that held both directors would get the main
// puzzle's.
ComponentRef<BoardDirector> find_board_director(const Scene& scene) {
  if (auto main = scene.find_component<BoardDirector>("GameController")) return main;
  return scene.find_component<BoardDirector>("PuzzleDirector");
}

std::array<ObjectRef, 9> BoardDirector::cars() const {
  return {piece_01, piece_02, piece_03, piece_04, piece_05, piece_06, piece_07, piece_08, piece_09};
}

std::array<ObjectRef, 3> BoardDirector::icons() const { return {piece_01_0, piece_02_0, piece_03_0}; }

// Must run while the cars still stand on their solved places, because `board_of` takes their
// present positions as the homes. The three functions given to the key stop read `popup_on`,
// `board_` and the homes when they are called, so they follow later changes; they hold `this`, so
// the stop must not be asked after the director is gone.
void BoardDirector::set_up_board() {
  board_ = board::board_of(pieces, rule_);
  scene().set_key_stop({self(), [this] { return !popup_on; }, [this] { return board::middle_of(board_.homes); },
                        [this] { return board_.held.has_value(); }});
}

void BoardDirector::on_frame() {
  // While a pop-up is open or a clear runs, nothing is read and a held car stays put.
  auto open = [this] { return !popup_on && !board_.clearing; };
  if (open()) read_input();
  // The cursor shows while the keys' focus is on a board that takes input (a solving drop
  // just now has shut it).
  keys_.show(scene(), open() && scene().stop_focus_shown(), board_);
}

// Runs only on an open board. The pointer acts first, then the keys, both on `board_`; the objects
// are then moved to match, and sounds, log and solved test follow from what the two frames report.
void BoardDirector::read_input() {
  board::HandFrame f;
  // A car the keys hold is left alone by a pointer that is up; a press takes over.
  if (scene().pointer().went_down) keys_.let_go();
  // While the keys hold a car, `f` stays at its defaults and reports nothing. Reading the pointer
  // here would put that car back, since `read_pointer` returns a held car whose button is up.
  if (!keys_.holding(board_)) f = board::read_pointer(scene(), board_);
  const board::KeyFrame k = keys_.frame(scene().stop_key(), board_);
  // Has to come before `solved_board()`: it ends the run-off tweens, so calling it afterwards
  // would stop a run-off started there, and it puts the dropped car on its place, from which
  // `run_cars_off` measures.
  show_board();
  if (f.pressed_at) touchStartPos = *f.pressed_at;
  // With `InTheBand` a press that hits no car still sounds; otherwise the press must have picked
  // one up. A pick-up by the keys sounds under either setting.
  const bool pressed = press_sound_ == PressSound::InTheBand ? f.pressed_in_band : f.picked_up;
  if (pressed || k.picked_up) play_pick_up_sound();
  // A car that merely went back counts as dropped too, so it also reaches the log and the solved
  // test.
  if (!f.dropped && !k.dropped) return;
  log_car_positions();
  if (board_.solved())
    solved_board();
  else
    play_open_sound();
}

// The pause flag is filled in on the copy, so `takes_input()` on the result takes account of an
// open pop-up.
Board BoardDirector::board() const {
  Board b = board_;
  b.paused = popup_on;
  return b;
}

// The held car is let go before the places are written; still held, it could later return to its
// old pick-up place over the new one. If `at` is shorter than the board, the remaining cars stay
// where they are; extra places are ignored.
void BoardDirector::place_cars(const std::vector<Vec2>& at) {
  board_.put_back();
  for (std::size_t i = 0; i < board_.cars.size() && i < at.size(); ++i) board_.cars[i] = at[i];
  show_board();
}

void BoardDirector::log_car_positions() {
  if (positionText2) positionText2->text = board::positions_text(board_);
}

ObjectRef BoardDirector::selected_piece() const {
  return board_.held && *board_.held < pieces.size() ? pieces[*board_.held] : ObjectRef{};
}

// The tweens are killed first because a live one would go on writing x over the position set here.
// An open board calls this each frame; during a clear `on_frame` skips `read_input`, which is what
// lets the run-off play.
void BoardDirector::show_board() {
  for (TweenHandle& t : run_tweens_) t.kill();
  for (TweenHandle& t : return_tweens_) t.kill();
  board::show_places(board_, pieces);
}

void BoardDirector::put_back_held() {
  board_.put_back();
  show_board();
}

// Without a catalogue the drawn indices and the pictures stay as they were.
void BoardDirector::draw_trains() {
  if (!dataStructure) return;
  const deal::DrawnTrains d = deal::draw_three_trains(services().random, *dataStructure);
  category_rand_00 = d.category[0];
  category_rand_01 = d.category[1];
  category_rand_02 = d.category[2];
  type_rand_00 = d.type[0];
  type_rand_01 = d.type[1];
  type_rand_02 = d.type[2];
  deal::dress_trains(*dataStructure, d, icons(), cars());
}

void BoardDirector::shuffle(int trades) {
  board_.shuffle(services().random, trades);
  show_board();
}

// `originalPositions` follows `piece_01` to `piece_09`, while the board follows the order of
// `pieces`, so each car is looked up by its object.
void BoardDirector::begin_clear() {
  board_.clearing = true;
  set_icons_active(false);
  originalPositions.clear();
  for (ObjectRef car : cars()) {
    Vec3 at;
    for (std::size_t i = 0; i < pieces.size() && i < board_.cars.size(); ++i)
      if (car && pieces[i] == car) at = {board_.cars[i].x, board_.cars[i].y, 0};
    // Pushed even when no match was found, so entry k still belongs to car k of `cars()`.
    originalPositions.push_back(at);
  }
}

// Needs `begin_clear` first: a car without an entry in `originalPositions` is skipped. A car
// solved at x = 3 slides to x = -22 in one second, waits two, then is set back to x = 3, three
// seconds in all. Only x is animated, so y needs no restoring.
void BoardDirector::run_cars_off() {
  const std::array<ObjectRef, 9> car = cars();
  // The callback runs a second later, so it holds a checked reference to the director instead of
  // `this`, and does nothing if the director or the car has gone.
  ComponentRef<BoardDirector> me = object().get_ref<BoardDirector>();
  for (std::size_t k = 0; k < car.size(); ++k) {
    ObjectRef c = car[k];
    if (!c || k >= originalPositions.size()) continue;
    // The jump back leaves the cars on their solved places, where the next shuffle starts.
    run_tweens_[k] = scene().tweens().move_x(c, c->position().x - kRunOff, kRunSeconds).on_complete([me, c, k] {
      // Kept in `return_tweens_` so that `show_board` can also cancel a jump that is still
      // waiting.
      if (me && c)
        me->return_tweens_[k] = c->scene().tweens().move_x(c, me->originalPositions[k].x, 0).delay(kWaitOffScreen);
    });
  }
}

void BoardDirector::inspect_cars(Inspector& in) const {
  in.field("piece_01", piece_01);
  in.field("piece_02", piece_02);
  in.field("piece_03", piece_03);
  in.field("piece_04", piece_04);
  in.field("piece_05", piece_05);
  in.field("piece_06", piece_06);
  in.field("piece_07", piece_07);
  in.field("piece_08", piece_08);
  in.field("piece_09", piece_09);
}

void BoardDirector::inspect_icons(Inspector& in) const {
  in.field("piece_01_0", piece_01_0);
  in.field("piece_02_0", piece_02_0);
  in.field("piece_03_0", piece_03_0);
}

void BoardDirector::inspect_draw(Inspector& in) const {
  in.field("category_rand_00", category_rand_00);
  in.field("category_rand_01", category_rand_01);
  in.field("category_rand_02", category_rand_02);
  in.field("type_rand_00", type_rand_00);
  in.field("type_rand_01", type_rand_01);
  in.field("type_rand_02", type_rand_02);
}

void BoardDirector::set_icons_active(bool active) {
  for (ObjectRef icon : icons())
    if (icon) icon->set_active(active);
}

// Value and objects change together, because `car_at` finds only cars marked shown: a hidden car
// cannot be picked up by a press.
void BoardDirector::set_cars_shown(bool shown) {
  board_.shown.assign(board_.cars.size(), shown);
  board::show_visibility(board_, pieces);
}

void BoardDirector::play_pick_up_sound() {
  if (SE_script) SE_script->play_pick_up_sound();
}
void BoardDirector::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}
void BoardDirector::play_solved_sound() {
  if (SE_script) SE_script->play_solved_sound();
}
void BoardDirector::play_run_off_sound() {
  if (SE_script) SE_script->play_run_off_sound();
}

}  // namespace tp
