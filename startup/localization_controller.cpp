// The language decision of a scene.
#include "startup/localization_controller.h"

#include "platform/services/services.h"

namespace tp {

bool LocalizationController::IsJapanese() {
  decide();
  return _isJapanese;
}

void LocalizationController::decide() {
  if (decided_) return;
  decided_ = true;
  // Only Japanese counts as Japanese; Chinese, Korean and the rest read English.
  _isJapanese = services().device.language() == "ja";
  if (ForceEnglish) {
    _isJapanese = false;
    services().log("******************** ローカリゼーション\u3000強制的に英語にする");
  }
}

void LocalizationController::inspect(Inspector& in) {
  in.field("ForceEnglish", ForceEnglish);
  in.field("_isJapanese", _isJapanese);
}

}  // namespace tp
