// The desktop game: a window, its pictures and labels, the mixer, the system's device
// services, and the loop that runs the engine one frame per display refresh.
//
// Per frame: window and pointer events, one engine frame with that frame's pointer and
// the letterboxed screen size, the draw list painted, due screenshots taken, presented.
// While the window is hidden or minimised the loop sleeps on the event queue and the game
// does not advance, as an app in the background does not.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/sdl/display.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/url_policy.h"

namespace tp::sdl {

struct DesktopConfig {
  WindowConfig window;
  std::filesystem::path assets;
  // Advance the game by exactly 1/60 s per frame instead of the time that passed, so
  // that scripted runs and screenshots at given seconds repeat exactly.
  bool fixed_step = false;
};

struct Screenshot {
  double at = 0;  // seconds of game time since the start
  std::string file;
};

// Called around every frame. Any of them may be empty.
struct FrameHooks {
  // Before the engine's frame, with the game time it starts at; may change the pointer
  // (a script playing input). Returning false ends the loop.
  std::function<bool(double time, PointerState& pointer)> before;
  // After the frame has been presented, with the time the engine and the drawing took.
  std::function<void(const Engine& engine, double work_seconds)> after;
};

class Desktop {
 public:
  // Opens the window, loads every picture, the font and the sounds. Throws SdlError or
  // FontNotFound with the reason; a missing audio device only makes the game silent.
  explicit Desktop(const DesktopConfig& config);

  AudioOut& audio() { return audio_; }
  // What of the device follows the system while the game runs (checked every 2 s).
  struct Follow {
    bool network = true;
    bool date = true;
  };
  // The system's language, reachability, date and a browser for the allowed addresses.
  // The caller then applies its own overrides (--lang, --heading) and says what stays fixed.
  void attach(BasicDevice& device, const Settings& settings, Follow follow);

  // Takes a PNG of the window at the first frame at or after `at` seconds of game time.
  void screenshot_at(double at, std::string file) { shots_.push_back({at, std::move(file)}); }
  // Takes a PNG of the next frame drawn.
  void screenshot_next(std::string file) { shots_.push_back({-1, std::move(file)}); }

  // Runs until the window is closed, Escape is pressed or a hook says stop. Returns
  // the number of frames run.
  std::uint64_t run(Engine& engine, const FrameHooks& hooks = {});
  void quit() { running_ = false; }

  double time() const { return time_; }
  const Display& display() const { return display_; }
  const DrawingKit& kit() const { return kit_; }

 private:
  void handle(const SDL_Event& e);
  void refresh_device(bool force);

  DesktopConfig config_;
  Display display_;
  DrawingKit kit_;
  MixerAudio audio_;
  PointerTracker pointer_;
  std::optional<SDL_FingerID> finger_;
  BasicDevice* device_ = nullptr;
  Follow follow_;
  std::optional<UrlPolicy> urls_;
  std::vector<Screenshot> shots_;
  bool running_ = true;
  bool hidden_ = false;
  double time_ = 0;
  Uint64 last_device_refresh_ = 0;
};

}  // namespace tp::sdl
