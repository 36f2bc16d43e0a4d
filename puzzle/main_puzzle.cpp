// The controller's creation, its look-ups, what it shows of itself, and the small
// helpers the other parts share.
#include "puzzle/main_puzzle.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/sound_effects.h"

namespace tp {

// Ties the puzzle controller to its scene and opens it to inspection. find_puzzle reaches it
// through its object's name, and on_create looks up the sound component that the two sound methods
// here pass their calls to. inspect publishes the state under fixed names, together with actions
// that can be called by name. The references used by the helpers may be empty, and such a call
// then skips that part.
ComponentRef<MainPuzzle> find_puzzle(const Scene& scene) { return scene.find_component<MainPuzzle>("GameController"); }

void MainPuzzle::on_create() {
  // Looked up once and kept. Where the scene has no such folder, SE_script stays as it was, and
  // while it is empty the sound methods below do nothing.
  if (ObjectRef folder = scene().find("_ScriptFolder")) SE_script = folder->get_ref<SoundEffects>();
  scene().tweens().reserve(800, 200);
}

// The three marks are tested separately, so a scene may wire up only some of them. The label is a
// component, so it is switched through the object it sits on.
void MainPuzzle::set_marks_active(bool active) {
  if (Lockchu) Lockchu->set_active(active);
  if (Lock_Stage) Lock_Stage->set_active(active);
  if (card_countText) card_countText.object()->set_active(active);
}

void MainPuzzle::play_deal_sound() {
  if (SE_script) SE_script->play_deal_sound();
}
void MainPuzzle::play_level_up_sound() {
  if (SE_script) SE_script->play_level_up_sound();
}

void MainPuzzle::inspect(Inspector& in) {
  in.field("pieces", pieces);
  inspect_cars(in);
  inspect_icons(in);
  // One copy of the board serves both the homes and the clearing flag below, so the two agree with
  // each other.
  const Board b = board();
  in.field("startPositions", b.homes);
  in.field("selectedPiece", selected_piece());
  in.field("originalPosition", original_position());
  in.field("popup_on", popup_on);
  in.field("sorotta_on", b.clearing);
  in.field("positionText2", positionText2);
  in.field("SE_script", SE_script);
  inspect_draw(in);
  in.field("cardsToMatch", cardsToMatch);
  in.field("inter_count", inter_count);
  in.field("adMobScript", adMobScript.target());
  in.field("testmode", testmode);
  in.field("test_level", test_level);
  in.field("Lockchu", Lockchu);
  in.field("Lock_Stage", Lock_Stage);
  in.field("card_countText", card_countText);
  in.field("LevelText", LevelText);
  in.field("clear_countText", clear_countText);
  in.field("originalPositions", originalPositions);
  in.field("canvas_PopUp", canvas_PopUp);
  // From here the published name and the member often differ: prov_level reads progress.stage and
  // card_set_level reads progress.deal_level. Renaming a member leaves the string alone, and
  // anything that looks a field up by name depends on the string.
  in.field("level", progress.level);
  in.field("clear_count", progress.clear_count);
  in.field("clear_flag", progress.clear_flag);
  in.field("cardLock_Flag", progress.locked);
  in.field("clear_count_lock", progress.clears_past_cap);
  in.field("clear_count_full", progress.clear_count_full);
  in.field("prov_level", progress.stage);
  in.field("card_set_level", progress.deal_level);
  in.field("total_playTime", total_playTime);
  in.field("playTime", playTime);

  // The lambdas hold a bare this, so they may be called only while the controller exists.
  in.method("save_start", [this] { save_start(); });
  in.method("reset", [this] { reset(); });
  in.method("lock_start", [this] { lock_start(); });
  in.method("lock_end", [this] { lock_end(); });
  in.method("Popupon", [this] { raise_pause(); });
  in.method("Popupoff", [this] { clear_pause(); });
  in.method("chusen", [this] { deal(); });
  in.method("DisplayPiecePositions2", [this] { log_car_positions(); });
  in.method("po_se", [this] { play_pick_up_sound(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
  in.method("pingpong_se", [this] { play_solved_sound(); });
  in.method("soukouon_se", [this] { play_run_off_sound(); });
  in.method("gachan_se", [this] { play_deal_sound(); });
  in.method("kirakira_se", [this] { play_level_up_sound(); });
}

}  // namespace tp
