// The language decision of a scene.
#include "startup/scene_language.h"

#include "platform/services/services.h"

namespace tp {

bool SceneLanguage::japanese() {
  decide();
  return _isJapanese;
}

void SceneLanguage::decide() {
  if (decided_) return;
  decided_ = true;
  // Only Japanese counts as Japanese; Chinese, Korean and the rest read English.
  _isJapanese = services().device.language() == "ja";
  if (ForceEnglish) {
    _isJapanese = false;
    services().log("******************** ローカリゼーション\u3000強制的に英語にする");
  }
}

void SceneLanguage::inspect(Inspector& in) {
  in.field("ForceEnglish", ForceEnglish);
  in.field("_isJapanese", _isJapanese);
}

}  // namespace tp
