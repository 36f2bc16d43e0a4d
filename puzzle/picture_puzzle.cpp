// The picture puzzle's start, input, deal and clear sequence.
#include "puzzle/picture_puzzle.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/board_pieces.h"
#include "puzzle/car_hand.h"
#include "puzzle/catalogue_sampler.h"
#include "puzzle/deal_rules.h"
#include "puzzle/train_draw.h"
#include "startup/sound_effects.h"

namespace tp {
namespace {

constexpr float kRunOff = 25;  // world units to the left
constexpr float kRunSeconds = 1;
constexpr float kWaitOffScreen = 2;   // before the jump back
constexpr double kNextDealAfter = 3;  // seconds after the solving drop

}  // namespace

std::array<ObjectRef, 9> PicturePuzzle::cars() const {
  return {piece_01, piece_02, piece_03, piece_04, piece_05, piece_06, piece_07, piece_08, piece_09};
}

std::array<ObjectRef, 3> PicturePuzzle::icons() const { return {piece_01_0, piece_02_0, piece_03_0}; }

void PicturePuzzle::set_icons_active(bool active) {
  for (ObjectRef icon : icons())
    if (icon) icon->set_active(active);
}

void PicturePuzzle::on_first_frame() {
  if (ObjectRef folder = scene().find("_ScriptFolder")) SE_script = folder->get_ref<SoundEffects>();
  startPositions.clear();
  for (ObjectRef piece : pieces) startPositions.push_back(piece ? piece->position().xy() : Vec2{});
  scene().set_key_stop({self(), [] { return true; }, [this] { return board::middle_of(startPositions); },
                        [this] { return static_cast<bool>(selectedPiece); }});
  deal();
}

void PicturePuzzle::on_frame() {
  if (!sorotta_on) read_input();
  keys_.show(scene(), !sorotta_on && scene().stop_focus_shown(), startPositions);
}

void PicturePuzzle::read_input() {
  board::HandFrame f;
  // A car the keys hold is left alone by a pointer that is up; a press takes over.
  if (scene().pointer().went_down) keys_.let_go();
  if (!keys_.holding(selectedPiece)) f = hand().frame(scene(), pieces, board::DragRule::Free);
  const board::KeyFrame k = keys_.frame(scene().stop_key(), hand(), pieces, startPositions, board::DragRule::Free);
  if (f.pressed_at) touchStartPos = *f.pressed_at;
  // The press sounds inside the band whether or not it lands on a car.
  if (f.pressed_in_band || k.picked_up) play_pick_up_sound();
  if (!f.dropped && !k.dropped) return;
  log_car_positions();
  if (all_cars_home())
    solved_board();
  else
    play_open_sound();
}

void PicturePuzzle::return_held_piece() { hand().put_back(); }

void PicturePuzzle::solved_board() {
  sorotta_on = true;
  set_icons_active(false);
  const std::array<ObjectRef, 9> car = cars();
  for (std::size_t k = 0; k < car.size(); ++k) originalPositions[k] = car[k] ? car[k]->position() : Vec3{};
  run_cars_off();
  if (SE_script) {
    SE_script->play_solved_sound();
    SE_script->play_run_off_sound();
  }
  services().log("クリア！");
  start_routine(deal_after_run_off());
}

void PicturePuzzle::run_cars_off() {
  const std::array<ObjectRef, 9> car = cars();
  ComponentRef<PicturePuzzle> me = object().get_ref<PicturePuzzle>();
  for (std::size_t k = 0; k < car.size(); ++k) {
    ObjectRef c = car[k];
    if (!c) continue;
    run_tweens_[k] = scene().tweens().move_x(c, c->position().x - kRunOff, kRunSeconds).on_complete([me, k] {
      if (!me) return;
      ObjectRef c = me->cars()[k];
      if (c) me->return_tweens_[k] = c->scene().tweens().move_x(c, me->originalPositions[k].x, 0).delay(kWaitOffScreen);
    });
  }
}

void PicturePuzzle::finish_run_off() {
  // The jump back falls due in the same frame as the next deal, and routines run before
  // tweens: a jump left pending would land after the shuffle and undo it.
  const std::array<ObjectRef, 9> car = cars();
  for (std::size_t k = 0; k < car.size(); ++k) {
    const bool pending = run_tweens_[k].active() || return_tweens_[k].active();
    run_tweens_[k].kill();
    return_tweens_[k].kill();
    if (pending && car[k]) {
      Vec3 p = car[k]->position();
      p.x = originalPositions[k].x;
      car[k]->set_position(p);
    }
  }
}

Routine PicturePuzzle::deal_after_run_off() {
  co_await wait_seconds(kNextDealAfter);
  finish_run_off();
  set_icons_active(true);
  deal();
  sorotta_on = false;
}

void PicturePuzzle::deal() {
  return_held_piece();  // a deal moves cars only among the home places
  if (dataStructure) {
    const deal::DrawnTrains d = deal::draw_three_trains(services().random, *dataStructure);
    category_rand_00 = d.category[0];
    category_rand_01 = d.category[1];
    category_rand_02 = d.category[2];
    type_rand_00 = d.type[0];
    type_rand_01 = d.type[1];
    type_rand_02 = d.type[2];
    services().log("category_rand_00したにゃ〜" + std::to_string(category_rand_00));
    services().log("type_rand_00したにゃ〜" + std::to_string(type_rand_00));
    services().log("type_rand_01したにゃ〜" + std::to_string(type_rand_01));
    services().log("type_rand_02したにゃ〜" + std::to_string(type_rand_02));
    deal::dress_trains(*dataStructure, d, icons(), cars());
  }
  shuffle_cars();
}

void PicturePuzzle::shuffle_cars() {
  const int trades = deal::shuffle_swaps(level);
  const int count = static_cast<int>(pieces.size());
  Random& random = services().random;
  for (int i = 0; i < trades && i < count; ++i) {
    const int j = random.range(0, count);
    if (!pieces[i] || !pieces[j]) continue;
    const Vec3 p = pieces[i]->position();
    pieces[i]->set_position(pieces[j]->position());
    pieces[j]->set_position({p.x, p.y, 0});
  }
}

bool PicturePuzzle::covers_enough(ObjectRef piece, ObjectRef selected) const {
  return board::overlapping_enough(piece, selected);
}

Board PicturePuzzle::board() const {
  Board b = board::board_of(pieces, startPositions, board::DragRule::Free);
  b.held = static_cast<bool>(selectedPiece);
  b.clearing = sorotta_on;
  return b;
}

void PicturePuzzle::place_cars(const std::vector<Vec2>& at) { board::place_cars(pieces, at); }

void PicturePuzzle::set_car_depth(ObjectRef piece, float zPosition) { board::set_depth(piece, zPosition); }

void PicturePuzzle::log_car_positions() {
  if (positionText2) positionText2->text = board::positions_text(pieces);
}

void PicturePuzzle::play_pick_up_sound() {
  if (SE_script) SE_script->play_pick_up_sound();
}
void PicturePuzzle::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}
void PicturePuzzle::play_solved_sound() {
  if (SE_script) SE_script->play_solved_sound();
}
void PicturePuzzle::play_run_off_sound() {
  if (SE_script) SE_script->play_run_off_sound();
}

void PicturePuzzle::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("randomElementSelector", randomElementSelector);
  in.field("pieces", pieces);
  in.field("gridSize", gridSize);
  in.field("overlapThreshold", overlapThreshold);
  in.field("level", level);
  in.field("touchStartPos", Vec3{touchStartPos.x, touchStartPos.y, 0});
  in.field("selectedPiece", selectedPiece);
  in.field("originalPosition", originalPosition);
  std::vector<Vec3> solved(originalPositions.begin(), originalPositions.end());
  in.field("originalPositions", solved);
  in.field("startPositions", startPositions);
  in.field("positionText2", positionText2);
  in.field("category_rand_00", category_rand_00);
  in.field("category_rand_01", category_rand_01);
  in.field("category_rand_02", category_rand_02);
  in.field("type_rand_00", type_rand_00);
  in.field("type_rand_01", type_rand_01);
  in.field("type_rand_02", type_rand_02);
  in.field("piece_01_0", piece_01_0);
  in.field("piece_02_0", piece_02_0);
  in.field("piece_03_0", piece_03_0);
  in.field("piece_01", piece_01);
  in.field("piece_02", piece_02);
  in.field("piece_03", piece_03);
  in.field("piece_04", piece_04);
  in.field("piece_05", piece_05);
  in.field("piece_06", piece_06);
  in.field("piece_07", piece_07);
  in.field("piece_08", piece_08);
  in.field("piece_09", piece_09);
  in.field("sorotta_on", sorotta_on);

  in.method("po_se", [this] { play_pick_up_sound(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
  in.method("pingpong_se", [this] { play_solved_sound(); });
  in.method("soukouon_se", [this] { play_run_off_sound(); });
}

}  // namespace tp
