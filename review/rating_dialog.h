// What the review components share: the star templates, the tags they find copies by,
// opening the rating dialog, placing and clearing stars, and the helpers every action
// needs (the language, the current links).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/object_def.h"

namespace tp {

class Scene;

// The ten star templates: unlit and lit, each carrying its own place in the row
// (index 0 is place 1). Every star copy holds the whole set, so it can place the stars
// that replace it.
struct StarTemplates {
  std::array<Template, 5> unlit;  // hoshi_01 to hoshi_05
  std::array<Template, 5> lit;    // hoshi_1 to hoshi_5
};
using StarSet = std::shared_ptr<const StarTemplates>;

// "hoshi_01" to "hoshi_05" and "hoshi_1" to "hoshi_5", for places 1 to 5.
std::string unlit_star_tag(int place);
std::string lit_star_tag(int place);

// What an opener of the dialog holds: the dialog pair and the unlit stars.
struct RatingDialogTemplates {
  Template review_j;
  Template review_e;
  StarSet hoshi;
};

// Copies the dialog in the game's language under "Canvas", then the five unlit stars
// over it. NOTE: one dialog at most: when one is already open nothing is placed and
// the answer is false, so a second opener (the menu, the star button) never stacks a
// second dialog and row over the first.
bool open_rating_dialog(Scene& scene, const RatingDialogTemplates& templates);

// Copies one star under "Canvas" and hands it the set.
ObjectRef place_star(Scene& scene, const StarSet& stars, bool lit, int place);
// Makes places 1 to `lit` show a lit star and the rest an unlit one, exactly one star a
// place: a place already showing the right kind keeps its star; a missing one is placed.
void show_star_row(Scene& scene, const StarSet& stars, int lit);

// Removes every star, lit and unlit (every copy, so a row can never be left half).
void remove_all_stars(Scene& scene);
// Removes the rate button and the dialog.
void remove_rate_button(Scene& scene);
void remove_dialog(Scene& scene);

// The addresses as "_ScriptFolder" holds them now (empty when it has none yet).
std::string current_store_link(Scene& scene);
std::string current_feedback_link(Scene& scene);
// Hands the address to the system; an empty address is a logged error, not a page.
void open_review_link(Scene& scene, const std::string& address, std::string_view field);

}  // namespace tp
