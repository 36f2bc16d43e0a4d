// The picture puzzle's start, deal and clear sequence.
#include "puzzle/picture_puzzle.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/catalogue_sampler.h"
#include "puzzle/deal_rules.h"
#include "startup/sound_effects.h"

namespace tp {
namespace {

constexpr double kNextDealAfter = 3;  // seconds after the solving drop

}  // namespace

// Every press inside the band sounds, on a car or not.
PicturePuzzle::PicturePuzzle() : BoardDirector(board::DragRule::Free, PressSound::InTheBand) {
  originalPositions.assign(9, Vec3{});
}

void PicturePuzzle::on_first_frame() {
  if (ObjectRef folder = scene().find("_ScriptFolder")) SE_script = folder->get_ref<SoundEffects>();
  set_up_board();
  deal();
}

void PicturePuzzle::solved_board() {
  begin_clear();
  run_cars_off();
  play_solved_sound();
  play_run_off_sound();
  services().log("クリア！");
  start_routine(deal_after_run_off());
}

Routine PicturePuzzle::deal_after_run_off() {
  co_await wait_seconds(kNextDealAfter);
  // The jump back falls due in this same frame, after the routines: the deal's view of
  // the board ends the run-off first, so the shuffle starts from the solved places.
  set_icons_active(true);
  deal();
  end_clear();
}

void PicturePuzzle::deal() {
  put_back_held();
  draw_trains();
  if (dataStructure) {
    services().log("category_rand_00したにゃ〜" + std::to_string(category_rand_00));
    services().log("type_rand_00したにゃ〜" + std::to_string(type_rand_00));
    services().log("type_rand_01したにゃ〜" + std::to_string(type_rand_01));
    services().log("type_rand_02したにゃ〜" + std::to_string(type_rand_02));
  }
  shuffle_cars();
}

void PicturePuzzle::shuffle_cars() { shuffle(deal::shuffle_swaps(level)); }

void PicturePuzzle::inspect(Inspector& in) {
  const Board b = board();
  in.field("SE_script", SE_script);
  in.field("randomElementSelector", randomElementSelector);
  in.field("pieces", pieces);
  in.field("gridSize", gridSize);
  in.field("overlapThreshold", overlapThreshold);
  in.field("level", level);
  in.field("touchStartPos", Vec3{touchStartPos.x, touchStartPos.y, 0});
  in.field("selectedPiece", selected_piece());
  in.field("originalPosition", original_position());
  in.field("originalPositions", originalPositions);
  in.field("startPositions", b.homes);
  in.field("positionText2", positionText2);
  inspect_draw(in);
  inspect_icons(in);
  inspect_cars(in);
  in.field("sorotta_on", b.clearing);

  in.method("po_se", [this] { play_pick_up_sound(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
  in.method("pingpong_se", [this] { play_solved_sound(); });
  in.method("soukouon_se", [this] { play_run_off_sound(); });
}

}  // namespace tp
