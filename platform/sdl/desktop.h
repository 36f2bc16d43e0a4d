// The desktop game: a window, its pictures and labels, the mixer, the system's device
// services, and the loop that runs the engine sixty steps a second.
//
// Per step: window and pointer events, one engine frame of exactly 1/60 s with that
// frame's pointer and the letterboxed screen size, then the draw list painted, due
// screenshots taken and presented, unless the frame equals the one on screen (see
// paint_gate.h): then nothing is painted or presented. Between steps the loop sleeps on
// the event queue until the next step is due; input wakes it at once and is read by that
// step. Steps keep to a fixed timetable (step k at k/60 s), so waking early or late never
// makes the pace drift; a stall longer than 0.1 s is given up, not made up in a burst.
// While frames are presented with vsync, the display's refresh paces them: a step due
// within half a step of a refresh runs at it.
// An expose, a resize or the window coming back always paints.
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
#include "platform/engine/paint_gate.h"
#include "platform/system/device.h"
#include "platform/system/settings.h"
#include "platform/system/window_placement.h"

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
  // Wait for each step's time, 1/60 s apart. Only the frame bench turns it off, to time
  // frames drawn back to back.
  bool paced = true;
  // Skip the paint and the present of a frame equal to the one on screen. Only the frame
  // bench turns it off, to compare with painting every frame.
  bool skip_unchanged = true;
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
  // After the frame, presented or skipped, with the time the engine and the drawing took.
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
  // Frames presented, and skipped for showing nothing new, since the window opened.
  const PaintCounts& paint_counts() const;
  const Display& display() const;
  // The window's place, size and full screen (see window_placement.h): the screens there
  // are, putting the window (still hidden before the first frame), and where it is now.
  std::vector<ScreenRect> screens() const;
  void place_window(const WindowPlacement& placement);
  WindowPlacement window_placement() const;
  std::string renderer_name() const;
  bool vsync() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tp::sdl
