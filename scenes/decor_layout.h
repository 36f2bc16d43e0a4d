// The decorations the title and main scenes carry: the passing trains behind the board
// with their source, the background panels that slide in at the start, the plate behind
// the level and stage, the heading display, and the title's bunting and sparkles.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/object_def.h"
#include "platform/engine/scene.h"
#include "puzzle/catalogue.h"

namespace tp::scenes {

// The pictures a passing train wears: the three car pictures of a catalogue train
// (front, middle, rear), with the category it belongs to.
struct TrainLook {
  std::string cars[3];
  int category = 0;
  int train = 0;  // its place in the category
};
// Every complete train of the catalogue, in catalogue order.
std::vector<TrainLook> train_looks(const Catalogue& catalogue);

// "UshiroCanvas", the world object the trains run under (its local units are reference
// pixels: 108 to a world unit), with a distant track; and "Ushirodensha", their source
// with its two lists of 38 templates. Wire the source with wire_passing_trains.
ObjectDef passing_trains_canvas();
ObjectDef passing_trains_source(const std::vector<TrainLook>& looks);
void wire_passing_trains(Scene& scene);

// The bunting that comes down from above and the flower bed that comes up from below.
ObjectDef bunting_panel();
ObjectDef flower_panel();

// The interface layer under the board's: the status plate and the heading display.
ObjectDef main_decor_canvas();

// The title background with its decorations added as children, so that they go with
// it: bunting across the top and short-lived sparkles around the title.
ObjectDef with_title_decor(ObjectDef background);

}  // namespace tp::scenes
