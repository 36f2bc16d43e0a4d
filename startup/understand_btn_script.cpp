// The notice button.
#include "startup/understand_btn_script.h"

#include "platform/services/services.h"
#include "startup/load_panel.h"

namespace tp {

// A tap starts a routine that begins the change to the title scene, then waits frame by frame
// until the load reports done.
void UnderstandBtnScript::on_first_frame() { LoadPanel = find_load_panel(scene()); }

void UnderstandBtnScript::onClickAct() {
  if (async) return;  // the button is already on its way out
  start_routine(LoadScene("TitleScene"));
  services().log("androidだにゃー");
}

Routine UnderstandBtnScript::LoadScene(std::string sceneName) {
  // Also the guard onClickAct tests: it is not cleared here, so later taps return early.
  async = begin_scene_change(scene(), sceneName, LoadPanel, self());
  while (!async->done) co_await next_frame();
}

void UnderstandBtnScript::inspect(Inspector& in) {
  in.field("LoadPanel", LoadPanel);
  in.method("onClickAct", [this] { onClickAct(); });
}

}  // namespace tp
