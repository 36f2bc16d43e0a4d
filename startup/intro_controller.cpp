// The launch check of the intro scene.
#include "startup/intro_controller.h"

#include "platform/services/services.h"
#include "startup/launch_keys.h"
#include "startup/load_panel.h"

namespace tp {

// Sorts the device into a platform number, then picks one of three ways on: a forced test start, a
// stop on iOS, or the normal start that marks a first launch. The test and normal starts both end
// in load_scene, whose routine hands this object to begin_scene_change for removal.
void IntroController::check_system() {
  switch (services().device.platform()) {
    case RuntimePlatform::Android: oscheck = 0; break;
    case RuntimePlatform::IPhone: oscheck = 1; break;
    case RuntimePlatform::Editor: oscheck = 2; break;
    case RuntimePlatform::Other: break;  // the desktop game goes the Android way
  }
}

void IntroController::on_first_frame() {
  check_system();
  LoadPanel = find_load_panel(scene());
  PrefsStore& prefs = services().prefs;

  // Tested before the iOS stop, so a test start goes on to the title there too.
  if (ForceTest) {
    Kidou_num = 0;
    // Written back as 0, so the next launch without the switch counts as the first.
    prefs.set_int(launch_keys::kLaunched, 0);
    prefs.save();
    start_routine(load_scene("TitleScene"));
    services().log("テストモードで起動");
    return;
  }
  // Returns before the mark is read, so this controller leaves "kidou" unchanged on iOS.
  if (oscheck == 1) {
    // The notice stays up; its button goes on.
    services().log("iOSだにゃー");
    return;
  }
  Kidou_num = prefs.get_int(launch_keys::kLaunched, 0);
  if (Kidou_num != 0) {
    start_routine(load_scene("TitleScene"));
    services().log("2回目以降" + std::to_string(Kidou_num));
  } else {
    services().log("1回目" + std::to_string(Kidou_num));
    Kidou_num = 1;
    services().log("起動回数追加" + std::to_string(Kidou_num));
    prefs.set_int(launch_keys::kLaunched, 1);
    // Saved before the load begins, so the mark does not depend on the load finishing.
    prefs.save();
    start_routine(load_scene("TitleScene"));
  }
  if (oscheck == 0) services().log("androidだにゃー");
}

Routine IntroController::load_scene(std::string sceneName) {
  async = begin_scene_change(scene(), sceneName, LoadPanel, self());
  while (!async->done) co_await next_frame();
}

void IntroController::inspect(Inspector& in) {
  in.field("Kidou_num", Kidou_num);
  in.field("oscheck", oscheck);
  in.field("ForceTest", ForceTest);
  in.field("LoadPanel", LoadPanel);
  in.method("OS_checkState", [this] { check_system(); });
}

}  // namespace tp
