// The game in a window: the desktop backend beneath the app's services and the scenes.
//
// The window opens where the player left it (remembered in the preferences), sized to
// the screen at a first start (or --window WxH, or desktop fullscreen), and the game
// plays in its largest 16:9 middle part. Language, network and date come from the
// system unless --lang, --network or --date fix them. The game advances exactly 1/60 s
// per frame, so the pictures of --screenshot-at repeat; with it the game quits after the
// last one: that is how the look is checked on a machine without a display (under Xvfb).
#include "app/windowed.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sys/resource.h>
#include <utility>

#include "app/app_services.h"
#include "app/event_echo.h"
#include "app/machine_defaults.h"
#include "app/paint_stretches.h"
#include "app/run_basics.h"
#include "app/window_memory.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/system_info.h"
#include "platform/system/printable.h"
#include "platform/system/settings.h"
#include "scenes/scene_list.h"

namespace tp::app {

namespace {

// The data folder as the player would type it: under the home folder as "~/...".
std::string folder_for_the_player(const std::filesystem::path& folder) {
  std::string text = std::filesystem::absolute(folder).lexically_normal().string();
  const char* home = std::getenv("HOME");
  const std::string prefix = home && *home ? std::filesystem::path(home).lexically_normal().string() : "";
  if (!prefix.empty() && prefix != "/" && text.starts_with(prefix + "/")) text = "~" + text.substr(prefix.size());
  return text;
}

// For the start-up benchmark: the moment the first frame was presented and the peak memory.
void report_first_frame() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first-frame-ns %lld\npeak-rss-kb %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
              usage.ru_maxrss);
  std::fflush(stdout);
}

// The game on an open desktop: the services, the engine and the loop. Returns when the
// loop ends, with the scene torn down, every store flushed and the services down.
int play(sdl::Desktop& desktop, const sdl::DesktopConfig& config, const Options& o, std::optional<Settings> settings) {
  const bool bench_first_frame = std::getenv("TP_BENCH_FIRST_FRAME") != nullptr;
  ServicesConfig sc;
  sc.assets_dir = config.assets;
  sc.data_dir = data_folder(o);
  sc.seed = o.seed ? *o.seed : clock_seed();
  sc.setting_overrides = o.settings;
  sc.settings = std::move(settings);
  const EventEcho echo(o.log || log_asked_by_environment());
  AppServices app(
      sc, [&desktop, echo](const Event& e) { echo(desktop.time(), e); }, std::make_unique<AudioView>(desktop.audio()));
  if (!o.seed) app.events().emit(EventKind::Info, "seed " + std::to_string(sc.seed));

  BasicDevice& device = app.device();
  // The system's network unless the command line names another state than the default.
  const bool fixed_network = o.network != Reachability::Local;
  desktop.attach(device, app.settings(), {.network = !fixed_network, .date = !o.date});
  // The player sees the address that did not open, to type it into a browser.
  desktop.on_link_failed([&app](const std::string& url, const std::string& why) {
    app.notices().post({NoticeKind::LinkFailed, why, url});
  });
  DeviceValues::from(o).apply(device);
  // Removing the game leaves this folder, and the progress in it: the notice says so.
  device.set_progress_folder(folder_for_the_player(sc.data_dir));

  // The window, still hidden, goes where the player left it, on a screen that is still
  // there, or is sized to the screen at a first start; --window and --fullscreen choose
  // for this run instead. Scripted runs (--screenshot-at) have no player to remember.
  if (!o.window && !o.fullscreen)
    desktop.place_window(opening_placement(remembered_placement(app.prefs()), desktop.screens()));
  const bool remember = o.screenshots_at.empty();
  WindowMemory memory(app.prefs());

  for (const auto& s : o.screenshots_at) desktop.screenshot_at(s.seconds, s.file);
  double last_shot = -1;
  for (const auto& s : o.screenshots_at) last_shot = std::max(last_shot, s.seconds);

  Engine engine(app.services(), scenes::all_scenes());
  const std::string first = o.scene ? *o.scene : scenes::kIntroScene;
  if (!engine.start(first)) {
    std::fprintf(stderr, "trainpuzzle: no scene named %s\n", printable(first).c_str());
    return 2;
  }

  PaintStretches stretches(app.events());
  sdl::FrameHooks hooks;
  bool first_frame = true;
  hooks.before = [&](double time, PointerState&) { return last_shot < 0 || time <= last_shot + 1e-9; };
  hooks.after = [&](const Engine&, double) {
    stretches.frame(desktop.paint_counts());
    if (remember) memory.seen(desktop.window_placement(), desktop.time());
    if (first_frame && bench_first_frame) {
      report_first_frame();
      desktop.quit();
    }
    first_frame = false;
  };
  desktop.run(engine, hooks);
  stretches.finish();
  if (remember) memory.flush();
  desktop.on_link_failed({});  // the desktop outlives these services
  return 0;
}

}  // namespace

std::string window_title(std::string_view language) { return language == "ja" ? "トレインパズル" : "Train Puzzle"; }

int run_windowed(const Options& o, WhenDone when_done, std::optional<Settings> settings) {
  try {
    sdl::DesktopConfig config;
    if (o.window) {
      config.window.width = o.window->first;
      config.window.height = o.window->second;
    }
    config.window.fullscreen = o.fullscreen;
    config.window.title = window_title(o.language ? *o.language : sdl::system_language());
    config.assets = assets_folder(o);
    sdl::Desktop desktop(config);
    const int status = play(desktop, config, o, std::move(settings));
    // Nothing is left to write: the window, the renderer and the mixer need not be
    // closed one by one (closing the mixer alone waits out its audio thread).
    if (when_done == WhenDone::ExitProcess) sdl::Desktop::exit_without_teardown(status);
    return status;
  } catch (const SettingsError& e) {
    // A setting only the services read (the ad and consent networks' answers) is as bad
    // a start as one the settings check refused: the same line and status.
    std::fprintf(stderr, "trainpuzzle: cannot start: settings: %s\n", printable(e.what()).c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trainpuzzle: %s\n", printable(e.what()).c_str());
    return 1;
  }
}

}  // namespace tp::app
