// The review entry's tap.
#include "review/store_review_manager_set.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

// Opens the rating dialog from the settings menu, with a sound, then closes that menu. The result
// of opening is not used, so the menu closes whether or not a dialog was placed.
void StoreReviewManager_set::on_create() { SE_script = popup::find_sounds(scene()); }

void StoreReviewManager_set::onClickAct() {
  popup_open_se();
  open_rating_dialog(scene(), dialog);
  // Comes last because this entry belongs to the menu being closed, and its dialog templates are
  // needed before that.
  popup::close_own(object(), popup::kMenuTag);  // its own menu, not the level-cap notice
}

void StoreReviewManager_set::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void StoreReviewManager_set::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

void StoreReviewManager_set::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
  in.method("popup_close_se", [this] { popup_close_se(); });
}

}  // namespace tp
