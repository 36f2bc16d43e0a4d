// The picture puzzle's scene: the main scene's board and sky without its labels, marks,
// pop-ups or ads.
#include "scenes/picture_puzzle_scene.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "puzzle/catalogue_loader.h"
#include "puzzle/catalogue_sampler.h"
#include "puzzle/picture_puzzle.h"
#include "scenes/board_objects.h"
#include "scenes/script_folder.h"

namespace tp::scenes {

// Assembles the scene as data: the root objects first, then one wiring function for the references
// that run between them. The catalogue is loaded once and captured by the setups of both the
// sampler and the puzzle, so the two are given the same load. A failed load is logged and the
// definition is still returned. The wiring finds its objects by name, so the names given to the
// roots and those it looks up must agree.
SceneDef build_picture_puzzle_scene(Services& services) {
  CatalogueLoad catalogue = load_catalogue(services.assets);
  if (!catalogue.ok()) services.log(catalogue.error);  // the app refuses to start on this

  SceneDef def;
  def.name = "PicturePuzzleScene";
  def.roots.push_back(script_folder());
  def.roots.push_back(board_background());
  for (int train = 0; train < 3; ++train) def.roots.push_back(board_rail(train));
  for (int train = 0; train < 3; ++train) {
    def.roots.push_back(board_train_icon(train));
    for (int place = 0; place < 3; ++place) def.roots.push_back(board_car(train, place));
  }
  def.roots.push_back(ObjectDef("Canvas").add<Canvas>().child(
      // Diagnostic list of the cars' positions; switched on by hand when needed.
      ObjectDef("positionText2").at({560, 0, 0}).inactive().add<Text>([](Text& t) {
        t.font_size = 20;
        t.size = {640, 520};
        t.align = TextAlign::Left;
      })));
  def.roots.push_back(
      ObjectDef("RandomElementSelector").add<CatalogueSampler>([data = catalogue.catalogue](CatalogueSampler& r) {
        r.dataStructure = data;
      }));
  def.roots.push_back(ObjectDef("PuzzleDirector").add<PicturePuzzle>([data = catalogue.catalogue](PicturePuzzle& d) {
    d.dataStructure = data;
  }));

  def.wiring.push_back([](Scene& scene) {
    auto* d = scene.find_any("PuzzleDirector")->get<PicturePuzzle>();
    ObjectRef* named[9] = {&d->piece_01, &d->piece_02, &d->piece_03, &d->piece_04, &d->piece_05,
                           &d->piece_06, &d->piece_07, &d->piece_08, &d->piece_09};
    // Each car is stored twice, in its own field and at the same index of `pieces`: i = 0 gives
    // piece_01 and pieces[0], i = 8 gives piece_09 and pieces[8]. `pieces` is appended to, so the
    // order of this loop is the order of the list.
    for (int i = 0; i < 9; ++i) {
      *named[i] = scene.find_any(car_name(i));
      d->pieces.push_back(*named[i]);
    }
    d->piece_01_0 = scene.find_any("piece_01_0");
    d->piece_02_0 = scene.find_any("piece_02_0");
    d->piece_03_0 = scene.find_any("piece_03_0");
    d->positionText2 = scene.find_any("positionText2")->get_ref<Text>();
    d->randomElementSelector = scene.find_any("RandomElementSelector")->get_ref<CatalogueSampler>();
  });
  return def;
}

}  // namespace tp::scenes
