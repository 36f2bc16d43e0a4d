// The draw of one deal's three trains, one from each category, and the pictures it gives
// to the icons and cars. Shared by the main puzzle and the picture puzzle, which draw
// alike and differ only in what they do around the draw.
#pragma once

#include <array>

#include "platform/engine/object_ref.h"
#include "platform/system/random.h"
#include "puzzle/catalogue.h"

namespace tp::deal {

struct DrawnTrains {
  std::array<int, 3> category{0, 1, 2};  // of train 1, 2 and 3
  std::array<int, 3> type{0, 0, 0};      // the train within its category
};

// Train 1's category and train, then train 2's category among the other two and its
// train, then train 3 from the category left over. Needs a catalogue that meets the
// deal's contract: three filled categories, each with at least one filled train.
DrawnTrains draw_three_trains(Random& random, const Catalogue& catalogue);

// Each icon gets element 3 of its train, the train's three cars elements 0, 1 and 2:
// icon first, then its cars, train 1 to train 3. Objects without a sprite are passed over.
void dress_trains(const Catalogue& catalogue, const DrawnTrains& drawn, const std::array<ObjectRef, 3>& icons,
                  const std::array<ObjectRef, 9>& cars);

}  // namespace tp::deal
