// The rate button and the reviewed mark.
#include "review/review_state.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "review/rating_dialog.h"
#include "review/review_keys.h"
#include "startup/popup.h"

namespace tp {

// Swaps in the rate button for the current language and records that the player has reviewed. The
// old button goes before the new one is placed, so repeated calls leave no stack.
void ReviewState::put_up_rate_button() {
  const Template& chosen = popup::choose(scene(), RATE_btn_j, RATE_btn_e);
  remove_rate_button(scene());
  popup::open(scene(), chosen, canvas);
}

void ReviewState::mark_reviewed() {
  review_shita = 1;
  services().log("Review_shitaしたになるのか");
  popup::close(scene(), "star_btn");
  // ReviewSchedule reads this key at its next run; with 1 it shows neither the dialog nor the star
  // button.
  services().save.set_int(review_keys::kReviewed, review_shita);
}

void ReviewState::inspect(Inspector& in) {
  in.field("canvas", canvas);
  in.field("review_set_low", review_set_low);
  in.field("review_shita", review_shita);
  in.method("Review_on", [this] { put_up_rate_button(); });
  in.method("review_sumi_shori", [this] { mark_reviewed(); });
}

}  // namespace tp
