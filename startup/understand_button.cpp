// The notice button.
#include "startup/understand_button.h"

#include "platform/services/services.h"
#include "startup/load_panel.h"

namespace tp {

// Finds the load panel on the first frame and, on a tap, starts the change to the title scene;
// async is both the load being waited for and the guard against a second tap.
void UnderstandButton::on_first_frame() { LoadPanel = find_load_panel(scene()); }

void UnderstandButton::on_tap() {
  if (async) return;  // the button is already on its way out
  start_routine(load_scene("TitleScene"));
  services().log("androidだにゃー");
}

// The name is taken by value because the coroutine can outlive the caller's temporary string.
Routine UnderstandButton::load_scene(std::string sceneName) {
  async = begin_scene_change(scene(), sceneName, LoadPanel, self());
  while (!async->done) co_await next_frame();
}

void UnderstandButton::inspect(Inspector& in) {
  in.field("LoadPanel", LoadPanel);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
