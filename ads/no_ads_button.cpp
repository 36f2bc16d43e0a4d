// The no-ads button.
#include "ads/no_ads_button.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/scene_language.h"

namespace tp {

void NoAdsButton::on_first_frame() {
  // The language is asked whether or not the button is placed.
  auto localization = scene().find_component<SceneLanguage>("Localization");
  const bool japanese = localization && localization->japanese();
  if (!sell_btn_on) return;
  services().log("有料ボタン　出す");
  scene().instantiate(japanese ? koukokunashiBtn_j : koukokunashiBtn_e, canvas);
}

void NoAdsButton::inspect(Inspector& in) {
  in.field("sell_btn_on", sell_btn_on);
  in.field("canvas", canvas);
}

}  // namespace tp
