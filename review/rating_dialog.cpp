// Opening the rating dialog, the star row, and the links the dialog opens.
#include "review/rating_dialog.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "review/rating_star.h"
#include "startup/page_links.h"
#include "startup/popup.h"

namespace tp {
namespace {

// Builds and clears the rating dialog and its row of five stars, finding them again by tag instead
// of holding references. open_rating_dialog copies the dialog and then has place_star fill the
// row; show_star_row later corrects the row place by place. Star copies carry the shared template
// set, so a tapped star can supply its own successors. The links are looked up in PageLinks on
// request, and open_review_link hands one to the device.
void remove_every(Scene& scene, std::string_view tag) {
  for (ObjectRef o : scene.find_all_with_tag(tag)) scene.remove(o);
}

// Read at the moment of the tap: the store link is written when PageLinks starts,
// which may come after the stars of the start's dialog were placed.
const PageLinks* links(Scene& scene) {
  auto ids = scene.find_component<PageLinks>("_ScriptFolder");
  return ids ? ids.get() : nullptr;
}

}  // namespace

// The zero is all that tells the two kinds apart: place 3 is "hoshi_03" unlit and "hoshi_3" lit.
std::string unlit_star_tag(int place) { return "hoshi_0" + std::to_string(place); }
std::string lit_star_tag(int place) { return "hoshi_" + std::to_string(place); }

bool open_rating_dialog(Scene& scene, const RatingDialogTemplates& templates) {
  if (scene.find_with_tag("review")) return false;
  ObjectRef canvas = popup::find_canvas(scene);
  if (!canvas || !popup::open(scene, popup::choose(scene, templates.review_j, templates.review_e), canvas))
    return false;
  // The stars come after the dialog, so they lie over it.
  for (int place = 1; place <= 5; ++place) place_star(scene, templates.hoshi, false, place);
  // True means the dialog was placed; what place_star returned is not looked at.
  return true;
}

ObjectRef place_star(Scene& scene, const StarSet& stars, bool lit, int place) {
  ObjectRef canvas = popup::find_canvas(scene);
  // Places count from 1 and the arrays from 0, so place 5 reads index 4; the range test keeps the
  // index inside them.
  if (!stars || !canvas || place < 1 || place > 5) return {};
  ObjectRef copy = popup::open(scene, lit ? stars->lit[place - 1] : stars->unlit[place - 1], canvas);
  if (copy)
    if (auto* star = copy->get<RatingStar>()) star->stars = stars;
  return copy;
}

void show_star_row(Scene& scene, const StarSet& stars, int lit) {
  for (int place = 1; place <= 5; ++place) {
    // With lit = 3, place 3 keeps "hoshi_3" and loses "hoshi_03", while place 4 keeps "hoshi_04"
    // and loses "hoshi_4".
    const bool want_lit = place <= lit;
    std::vector<ObjectRef> keep = scene.find_all_with_tag(want_lit ? lit_star_tag(place) : unlit_star_tag(place));
    remove_every(scene, want_lit ? unlit_star_tag(place) : lit_star_tag(place));
    // Starts at 1, so the first copy stays and duplicates go.
    for (std::size_t i = 1; i < keep.size(); ++i) scene.remove(keep[i]);
    if (keep.empty()) place_star(scene, stars, want_lit, place);
  }
}

void remove_all_stars(Scene& scene) {
  for (int place = 1; place <= 5; ++place) {
    remove_every(scene, lit_star_tag(place));
    remove_every(scene, unlit_star_tag(place));
  }
}

void remove_rate_button(Scene& scene) { popup::close(scene, "RATE_btn"); }
void remove_dialog(Scene& scene) { popup::close(scene, "review"); }

std::string current_store_link(Scene& scene) {
  const PageLinks* ids = links(scene);
  return ids ? ids->android_Rev_link : std::string();
}

std::string current_feedback_link(Scene& scene) {
  const PageLinks* ids = links(scene);
  return ids ? ids->TOPI_and_Rev : std::string();
}

void open_review_link(Scene& scene, const std::string& address, std::string_view field) {
  if (address.empty()) {
    scene.services().log("error " + std::string(field) + " is empty; no page opened");
    return;
  }
  scene.services().device.open_url(address);
}

}  // namespace tp
