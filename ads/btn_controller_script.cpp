// The no-ads button.
#include "ads/btn_controller_script.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/localization_controller.h"

namespace tp {

void Btn_controller_Script::on_first_frame() {
  // The language is asked whether or not the button is placed.
  auto localization = scene().find_component<LocalizationController>("Localization");
  const bool japanese = localization && localization->IsJapanese();
  if (!sell_btn_on) return;
  services().log("有料ボタン　出す");
  scene().instantiate(japanese ? koukokunashiBtn_j : koukokunashiBtn_e, canvas);
}

void Btn_controller_Script::inspect(Inspector& in) {
  in.field("sell_btn_on", sell_btn_on);
  in.field("canvas", canvas);
}

}  // namespace tp
