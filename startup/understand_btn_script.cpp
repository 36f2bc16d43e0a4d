// The notice button.
#include "startup/understand_btn_script.h"

#include "platform/services.h"
#include "startup/load_panel.h"

namespace tp {

void UnderstandBtnScript::on_first_frame() { LoadPanel = find_load_panel(scene()); }

void UnderstandBtnScript::onClickAct() {
  if (async) return;  // the button is already on its way out
  start_routine(LoadScene("TitleScene"));
  services().log("androidだにゃー");
}

// Removing the button is what keeps a second tap from starting a second load.
Routine UnderstandBtnScript::LoadScene(std::string sceneName) {
  async = scene().load_scene_async(sceneName);
  if (LoadPanel) LoadPanel->set_active(true);
  scene().remove(self());
  while (!async->done) co_await next_frame();
}

void UnderstandBtnScript::inspect(Inspector& in) {
  in.field("LoadPanel", LoadPanel);
  in.method("onClickAct", [this] { onClickAct(); });
}

}  // namespace tp
