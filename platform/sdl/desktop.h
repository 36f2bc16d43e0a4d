// The desktop game: a window, its pictures and labels, the mixer, the system's device
// services, and the loop that runs the engine one frame per display refresh.
//
// Per frame: window and pointer events, one engine frame with that frame's pointer and
// the letterboxed screen size, the draw list painted, due screenshots taken, presented.
// The window opens hidden and is shown with the first frame drawn, never black.
// While the window is hidden or minimised the loop sleeps on the event queue and the game
// does not advance, as an app in the background does not. This header keeps SDL out of
// its users.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/system/device.h"
#include "platform/system/settings.h"

namespace tp::sdl {

struct WindowConfig {
  std::string title = "Train Puzzle";  // the game's name in the device language
  int width = 1280;                    // window units; landscape like a phone held sideways
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool hidden = false;      // never shown: tests that need a real window but no one to see it
  bool vsync = true;
  // The window's icon, a PNG (the game's own, from its assets); none: the system's.
  std::filesystem::path icon;
};

class Display;
struct DrawingKit;

struct DesktopConfig {
  WindowConfig window;
  std::filesystem::path assets;
  // Advance the game by exactly 1/60 s per frame instead of the time that passed, so
  // that scripted runs and screenshots at given seconds repeat exactly.
  bool fixed_step = false;
  // Without vsync, sleep out the rest of each 1/60 s frame. Only the frame bench turns
  // it off, to time frames drawn back to back.
  bool paced = true;
  // What opens an allowed address (see url_opener.h).
  std::string url_opener = "xdg-open";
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
  // FontNotFound (std::runtime_error) with the reason; a missing audio device only
  // makes the game silent.
  explicit Desktop(const DesktopConfig& config);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  AudioOut& audio();
  // What of the device follows the system while the game runs (checked every 2 s).
  struct Follow {
    bool network = true;
    bool date = true;
  };
  // The system's language, reachability, date and a browser for the allowed addresses.
  // The caller then applies its own overrides (--lang, --heading) and says what stays fixed.
  void attach(BasicDevice& device, const Settings& settings, Follow follow);
  // Told when an allowed address could not be opened: the address and why.
  void on_link_failed(std::function<void(const std::string& url, const std::string& why)> told);

  // Takes a PNG of the window at the first frame at or after `at` seconds of game time.
  void screenshot_at(double at, std::string file);
  // Takes a PNG of the next frame drawn.
  void screenshot_next(std::string file);

  // Runs until the window is closed, the back key (Escape) is pressed with no pop-up open
  // and no car held, or a hook says stop; with a pop-up open the key closes the topmost
  // one through its own close control. The keyboard and gamepads play through the
  // engine's keys (key_input.h). F11 and Alt+Enter switch full screen. Returns the number
  // of frames run.
  std::uint64_t run(Engine& engine, const FrameHooks& hooks = {});
  void quit();

  // Ends the process with `status` at once, leaving the window, the renderer, the mixer
  // and SDL for the system to reclaim. NOTE: call it only once everything that writes
  // (stores, screenshots) has finished. Returns without doing anything in sanitizer
  // builds, whose full teardown is what finds leaks.
  static void exit_without_teardown(int status);

  double time() const;
  const Display& display() const;
  std::string renderer_name() const;
  bool vsync() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tp::sdl
