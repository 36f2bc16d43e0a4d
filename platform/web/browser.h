// The game in a browser tab: the page's canvas with WebGL, its pictures and labels,
// Web Audio, the pointer from touches and the mouse, the browser's device services, and
// the loop that runs the engine once per animation frame.
//
// Per frame: the canvas follows the page's size and pixel ratio, capped at 2 (resize,
// orientation change), one engine frame runs with the pointer events since the last
// frame and the letterboxed screen size (more, back to back, while they show nothing:
// FrameHooks::unseen), and the draw list is painted unless it equals
// the frame on the canvas (see paint_gate.h): an unchanged frame issues no GL call and
// the canvas keeps its picture. A frame after a hidden spell or a restored context
// always paints. A hidden tab gets no animation frames, so the game sleeps there and
// does not advance, as a minimised window does; the first frame back advances by one
// frame's time, not by the time away. A lost WebGL context pauses the game the same way;
// when the browser gives it back, the program, the buffer and every picture and label
// texture are made again before the next frame.
//
// Touch: the first finger down is the pointer until it lifts; other fingers are ignored.
// Touches are taken from the page (no scrolling, zooming or long-press menu) and the
// mouse works as on the desktop. The first finger lifted asks for full screen and a
// landscape lock (later ones when the game's hook says so); a phone held upright is
// shown a prompt to turn it (the game runs on beneath it). The game's screen keeps
// inside the safe area (notch, home indicator). A press and release taken before the
// page resized are carried into the new layout before the frame that reads them.
// Escape and the back gesture close the pop-up on top through its own close. This
// header keeps emscripten's headers out of its users.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/paint_gate.h"
#include "platform/engine/screen_mapping.h"
#include "platform/engine/view.h"
#include "platform/system/device.h"
#include "platform/system/settings.h"
#include "platform/web/atlas_places.h"

namespace tp::web {

struct BrowserConfig {
  std::string assets_url = "assets/";    // where pictures/ and sounds/ are served
  std::vector<std::string> picture_ids;  // every picture of the build
  AtlasPlaces atlas_places;              // the pictures the build's atlas pages hold
  std::vector<std::string> sound_clips;  // every sound of the build
};

struct FrameHooks {
  // After each drawn frame, with the time the engine frame and the drawing took.
  std::function<void(const Engine& engine, double work_seconds)> after;
  // Whether a finger lifted at `screen_point` asks for full screen again, when the page
  // has left it (the first lifted finger always asks).
  std::function<bool(const Engine& engine, Vec2 screen_point)> asks_full_screen;
  // Whether the frame just run shows the player nothing (a scene under the page's own
  // loading screen): the next engine frame then runs at once, in the same animation
  // frame, and only the first frame that may be seen is painted.
  std::function<bool(const Engine& engine)> unseen;
};

class Browser {
 public:
  // Opens WebGL on the page's canvas (#canvas). Throws std::runtime_error when the
  // browser gives no WebGL.
  explicit Browser(const BrowserConfig& config);
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  AudioOut& audio();
  // The browser's language, reachability, date and compass, links opened in a new tab
  // only when the settings' allow-list lets them, focus from the page's visibility.
  void attach(BasicDevice& device, const Settings& settings);
  // Starts the animation-frame loop and returns; frames run until the page goes away.
  void run(Engine& engine, FrameHooks hooks = {});

  // Holds the game while an ad stands over the page (true): no frame runs and its sound
  // is muted, as in a hidden tab, from this moment on; false lets it go on.
  void hold(bool held);
  bool held() const;
  // Whether the game's sound is on: the page's audio unlocked by the player's first touch.
  bool sound_on() const;

  double time() const;  // seconds of game time since the start
  std::uint64_t frames() const;
  // Frames painted, and skipped for showing nothing new (they issue no GL call).
  const PaintCounts& paint_counts() const;
  // A position on the game's screen (pixels from the viewport's bottom left) as a
  // point of the page (CSS pixels from its top left), where a touch would land on it.
  Vec2 page_point(Vec2 screen_point) const;
  // CSS pixels of the page per pixel of the canvas (1 over the pixel ratio in use).
  float css_per_pixel() const;
  // The width and height, in canvas pixels, that a label's lines take when drawn.
  Vec2 label_extent(const DrawItem& label) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tp::web
