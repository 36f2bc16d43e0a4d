// A scene with in-memory services for unit tests: fixed 60 fps, seeded random, events
// recorded, a 1920x1080 screen and the pointer under the test's control.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "house/house_ads.h"
#include "house/house_consent.h"
#include "house/player_notice_panel.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "platform/stores/memory_stores.h"

namespace tp::test {

class TestAssets : public AssetStore {
 public:
  std::optional<std::string> read_text(std::string_view path) const override {
    if (auto it = overrides.find(std::string(path)); it != overrides.end()) return it->second;
    std::ifstream in(std::filesystem::path(TP_SOURCE_ASSETS) / path);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::map<std::string, std::string> overrides;
};

struct TestServices {
  EventLog events;
  EventRecorder recorder{events};
  Random random{12345};
  BasicDevice device{events};
  Settings settings;
  MemorySaveFile save{events};
  MemoryPrefsStore prefs{events};
  SilentAudio audio;
  TestAssets assets;
  HouseAds ads{events, device};
  HouseConsent consent{events, device, std::nullopt};
  PlayerNotices notices{events};
  PlayerNoticePanel notice_panel{notices, device};
  Services services{events, random, device, settings, save,    prefs,
                    audio,  assets, ads,    consent,  notices, {ads, consent, notice_panel}};
};

// One scene, driven frame by frame.
struct TestWorld : TestServices {
  static constexpr double kStep = 1.0 / 60;
  Scene scene{services};
  PointerState pointer;
  ScreenSize screen{1920, 1080};

  void frame() {
    scene.set_input(pointer, screen);
    scene.run_frame(kStep);
    pointer.went_down = pointer.went_up = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until `seconds` of game time have passed.
  void wait(double seconds) {
    const double end = scene.time() + seconds - 1e-9;
    while (scene.time() < end) frame();
  }
  // Runs every frame whose time is at most `t` (seconds since the scene started).
  void run_until(double t) {
    while (scene.time() <= t + 1e-9) frame();
  }
  void press(Vec2 p) { pointer = {p, true, true, false}; }
  void move(Vec2 p) {
    pointer.position = p;
    pointer.held = true;
  }
  void release() {
    pointer.went_up = true;
    pointer.held = false;
  }
};

}  // namespace tp::test
