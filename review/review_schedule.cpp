// The review schedule.
#include "review/review_schedule.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "review/review_keys.h"
#include "startup/popup.h"

namespace tp {

void ReviewSchedule::on_first_frame() {
  SaveFile& save = services().save;
  if (ForceTest_2kai) {
    Kidou_num_rev = 2;
    save.set_int(review_keys::kStarts, 2);
    save.set_int(review_keys::kReviewed, 0);
  }
  if (ForceTest_3kai) {
    Kidou_num_rev = 3;
    save.set_int(review_keys::kStarts, 3);
    save.set_int(review_keys::kReviewed, 0);
  }
  Kidou_num_rev = save.get_int(review_keys::kStarts, 0);
  review_shita = save.get_int(review_keys::kReviewed, 0);
  // A value no start writes (a damaged or edited file) shows nothing and is left as it
  // is, but says so: a quiet stop of the prompts would be a mystery.
  if (Kidou_num_rev < 0 || Kidou_num_rev > 3)
    services().log("error kidou_rev = " + std::to_string(Kidou_num_rev) +
                   " is not a start count (0 to 3); no review prompt");
  if (review_shita != 0 && review_shita != 1)
    services().log("error review = " + std::to_string(review_shita) + " is neither 0 nor 1; read as reviewed");

  switch (Kidou_num_rev) {
    case 0: save.set_int(review_keys::kStarts, 1); break;
    case 1: save.set_int(review_keys::kStarts, 2); break;
    case 2:
      if (review_shita == 0) {
        open_rating_dialog(scene(), dialog);
        save.set_int(review_keys::kStarts, 3);
        services().log(popup::is_japanese(scene()) ? "日本語:" : "日本語以外");
      }
      services().log("3回目だにゃー");
      break;
    case 3:
      if (review_shita == 0) popup::open(scene(), star_btn, popup::find_canvas(scene()));
      break;
    default: break;
  }
}

void ReviewSchedule::inspect(Inspector& in) {
  in.field("ForceTest_2kai", ForceTest_2kai);
  in.field("ForceTest_3kai", ForceTest_3kai);
  in.field("Kidou_num_rev", Kidou_num_rev);
  in.field("review_shita", review_shita);
}

}  // namespace tp
