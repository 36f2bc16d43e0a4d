// The browser loop and its event handling.
#include "platform/web/browser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/engine/paint_gate.h"
#include "platform/engine/pointer_tracker.h"
#include "platform/engine/stick_steps.h"
#include "platform/engine/view.h"
#include "platform/system/printable.h"
#include "platform/system/url_policy.h"
#include "platform/web/audio.h"
#include "platform/web/device_readings.h"
#include "platform/web/labels.h"
#include "platform/web/painter.h"
#include "platform/web/pictures.h"
#include "platform/web/web_api.h"

namespace tp::web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kStep = 1.0 / 60;
// A frame that took longer (a stall, the tab coming back) advances by at most this much.
constexpr double kMaxStep = 0.1;
constexpr double kDeviceRefreshMs = 2000;
// At most this many unseen frames run back to back in one animation frame: a scene that
// stays unseen longer (waiting for something) goes at the browser's pace again.
constexpr int kMostUnseenFrames = 8;
// Past this pixel ratio a phone's screen shows no sharper picture, only more pixels to
// fill: 2.6 would cost 70 % more fill (and battery) for nothing the eye sees.
constexpr double kMaxPixelRatio = 2;

double canvas_pixel_ratio() {
  const double ratio = emscripten_get_device_pixel_ratio();
  return ratio > 0 ? std::min(ratio, kMaxPixelRatio) : 1;
}

// The canvas's drawing buffer sized to the page before WebGL opens on it: resizing it
// afterwards would allocate it twice.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE open_webgl() {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
  const double ratio = canvas_pixel_ratio();
  emscripten_set_canvas_element_size(kCanvas, std::max(1, static_cast<int>(std::lround(css_w * ratio))),
                                     std::max(1, static_cast<int>(std::lround(css_h * ratio))));
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = false;
  attrs.depth = false;
  attrs.stencil = false;
  attrs.antialias = false;
  attrs.premultipliedAlpha = true;
  attrs.majorVersion = 1;
  attrs.minorVersion = 0;
  // The painter needs no extension; asking for all of them (emscripten's default) is a
  // round trip to the GPU each, a good part of the context's start-up.
  attrs.enableExtensionsByDefault = false;
  const auto ctx = emscripten_webgl_create_context(kCanvas, &attrs);
  if (ctx <= 0) throw std::runtime_error("this browser gives the page no WebGL");
  emscripten_webgl_make_context_current(ctx);
  return ctx;
}

// The game's key for a browser's key name (KeyboardEvent.key); a held arrow or Tab
// repeats, a held Enter, Space or Escape does not.
std::optional<Key> key_of(std::string_view name, bool shift, bool repeat) {
  if (name == "ArrowUp") return Key::Up;
  if (name == "ArrowDown") return Key::Down;
  if (name == "ArrowLeft") return Key::Left;
  if (name == "ArrowRight") return Key::Right;
  if (name == "Tab") return shift ? Key::Previous : Key::Next;
  if (repeat) return std::nullopt;
  if (name == "Enter" || name == " ") return Key::Confirm;
  if (name == "Escape") return Key::Back;
  return std::nullopt;
}

}  // namespace

struct Browser::Impl {
  explicit Impl(const BrowserConfig& c)
      : gl(open_webgl()),
        pictures(c.picture_ids, c.atlas_places, c.assets_url + "pictures/"),
        painter(pictures, labels),
        audio(c.assets_url + "sounds/", c.sound_clips),
        assets_url(c.assets_url) {
    update_canvas();
    register_input();
    register_context_loss();
  }

  void update_canvas();
  void register_input();
  void register_context_loss();
  void refresh_device(double now_ms, bool force);
  void poll_gamepads();
  // The back key or gesture: closes the top pop-up through its own close, if any.
  Scene::BackAnswer back();
  bool frame(double now_ms);
  Vec2 to_screen(double client_x, double client_y) const {
    return window_to_screen({static_cast<float>(client_x), static_cast<float>(client_y)}, geometry);
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl;
  Pictures pictures;
  Labels labels;
  Painter painter;
  WebAudio audio;
  std::string assets_url;
  PointerTracker pointer;
  std::optional<long> finger;
  bool mouse_down = false;
  struct Pad {
    std::array<bool, 8> down{};
    StickSteps stick_x, stick_y;
  };
  std::array<Pad, 4> pads{};
  bool asked_full_screen = false;
  WindowGeometry geometry;
  double pixel_ratio = 1;
  BasicDevice* device = nullptr;
  std::optional<UrlPolicy> urls;
  Engine* engine = nullptr;
  FrameHooks hooks;
  bool hidden = false;
  bool held = false;  // an ad stands over the game
  bool gl_lost = false;      // between webglcontextlost and webglcontextrestored
  bool gl_restored = false;  // the GL resources are to be made again before the next frame
  bool resumed = true;       // the next frame is the first after a start or a hidden spell
  bool stopped = false;
  bool first_painted = false;
  bool link_checked = false;  // the program's link status read, on a live context
  bool first_screen = false;
  std::string drawn_scene;
  bool scene_complete = false;
  double last_ms = 0;
  double last_device_refresh = -1e9;
  double time = 0;
  std::uint64_t frames = 0;
  PaintGate gate;
};

void Browser::Impl::update_canvas() {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
  pixel_ratio = canvas_pixel_ratio();
  const int w = std::max(1, static_cast<int>(std::lround(css_w * pixel_ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(css_h * pixel_ratio)));
  int now_w = geometry.drawable_w, now_h = geometry.drawable_h;
  if (now_w == 0) emscripten_get_canvas_element_size(kCanvas, &now_w, &now_h);
  if (w != now_w || h != now_h) emscripten_set_canvas_element_size(kCanvas, w, h);
  geometry.window_w = std::max(1, static_cast<int>(std::lround(css_w)));
  geometry.window_h = std::max(1, static_cast<int>(std::lround(css_h)));
  geometry.drawable_w = w;
  geometry.drawable_h = h;
  double safe[4] = {0, 0, 0, 0};
  tpw_screen_safe_insets(safe);
  auto px = [&](double css) { return std::max(0, static_cast<int>(std::lround(css * pixel_ratio))); };
  geometry.safe = {px(safe[0]), px(safe[1]), px(safe[2]), px(safe[3])};
}

void Browser::Impl::register_input() {
  // Returning true prevents the browser's own handling: no scrolling, zooming, long-press
  // menu, and no mouse events made up from the touches.
  auto touch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const Vec2 at = self.to_screen(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (!self.finger) {
          self.finger = t.identifier;
          self.pointer.down(at);
        }
      } else if (self.finger == t.identifier) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          self.pointer.move(at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
          self.pointer.up(at);
          self.finger.reset();
          // The first lifted finger (the START tap, as a rule) asks for full screen: a
          // browser grants it only from inside a touch's handler. Later, a player out of
          // full screen is asked again only by the taps the game names (START, the
          // board), never by the menus that a player who left it is using.
          // The page's new size comes before the frame that reads this tap: the pointer
          // carries it into the new layout (see frame()).
          if (!self.asked_full_screen || (!tpw_screen_is_full_screen() && self.hooks.asks_full_screen && self.engine &&
                                          self.hooks.asks_full_screen(*self.engine, at))) {
            self.asked_full_screen = true;
            tpw_screen_ask_full_screen();
          }
        } else {  // cancelled by the system (a call, a gesture of the browser)
          self.pointer.cancel();
          self.finger.reset();
        }
      }
    }
    // NOTE: a touchcancel cannot be cancelled; trying logs a console error.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
  };
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, touch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, touch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, touch);

  // The mouse: pressed on the canvas, followed over the whole window until released.
  auto mouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 at = self.to_screen(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      self.mouse_down = true;
      self.pointer.down(at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && self.mouse_down) {
      self.mouse_down = false;
      self.pointer.up(at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && self.mouse_down) {
      self.pointer.move(at);
    }
    return EM_FALSE;
  };
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);

  auto visibility = [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    self.hidden = e->hidden != 0;
    if (self.hidden) {
      self.pointer.cancel();
      self.finger.reset();
      self.mouse_down = false;
    } else {
      self.resumed = true;
    }
    if (self.device) self.device->set_focus(!self.hidden);
    return EM_FALSE;
  };
  emscripten_set_visibilitychange_callback(this, EM_FALSE, visibility);
  auto blur = [](int, const EmscriptenFocusEvent*, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    self.pointer.cancel();
    self.finger.reset();
    self.mouse_down = false;
    return EM_FALSE;
  };
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, blur);

  // The keyboard goes into the engine's keys, as the window's does. The keys the game uses
  // are kept from the page (no scrolling, no focus moving away with Tab); the others, F5
  // and the browser's own shortcuts among them, go on to the browser.
  auto key = [](int, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    const std::optional<Key> k = key_of(e->key, e->shiftKey != 0, e->repeat != 0);
    if (!k) return EM_FALSE;
    // A tab cannot be left from inside: Escape with nothing to close does nothing here.
    if (self.engine) self.engine->scene().press_key(*k);
    return EM_TRUE;
  };
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, key);
  // The back gesture (a phone's back button, an installed app's swipe) takes the history
  // entry the game keeps on top of its page: a pop-up closes and the entry is put back;
  // with nothing open, the page goes back as the player asked.
  tpw_page_watch_back(
      [](void* user) -> int { return static_cast<Impl*>(user)->back() != Scene::BackAnswer::Leaves ? 1 : 0; }, this);
}

Scene::BackAnswer Browser::Impl::back() {
  if (!engine) return Scene::BackAnswer::Leaves;
  const Scene::BackAnswer answer = engine->scene().back_answer();
  if (answer == Scene::BackAnswer::Closes) engine->scene().press_back();
  return answer;
}

// Gamepads in the standard layout, read every frame as the Gamepad API wants: A, B, the
// shoulders and the d-pad, and the left stick, each press or push one key.
void Browser::Impl::poll_gamepads() {
  if (!engine || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  constexpr std::array<std::pair<int, Key>, 8> kButtons{{{0, Key::Confirm},
                                                         {1, Key::Back},
                                                         {4, Key::Previous},
                                                         {5, Key::Next},
                                                         {12, Key::Up},
                                                         {13, Key::Down},
                                                         {14, Key::Left},
                                                         {15, Key::Right}}};
  const int count = std::min(emscripten_get_num_gamepads(), static_cast<int>(pads.size()));
  for (int i = 0; i < count; ++i) {
    Pad& pad = pads[static_cast<std::size_t>(i)];
    EmscriptenGamepadEvent g;
    if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected ||
        std::string_view(g.mapping) != "standard") {
      pad = {};
      continue;
    }
    for (std::size_t b = 0; b < kButtons.size(); ++b) {
      const auto [index, key] = kButtons[b];
      const bool down = index < g.numButtons && g.digitalButton[index] != 0;
      if (down && !pad.down[b]) engine->scene().press_key(key);
      pad.down[b] = down;
    }
    if (g.numAxes >= 2) {
      if (const int x = pad.stick_x.move(static_cast<float>(g.axis[0])))
        engine->scene().press_key(x > 0 ? Key::Right : Key::Left);
      if (const int y = pad.stick_y.move(static_cast<float>(g.axis[1])))
        engine->scene().press_key(y > 0 ? Key::Down : Key::Up);
    }
  }
}

void Browser::Impl::register_context_loss() {
  // A phone's browser drops the GPU context when backgrounded or short of memory. Saying
  // so (returning true: preventDefault) is what makes the browser give it back.
  auto lost = [](int, const void*, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    self.gl_lost = true;
    self.pointer.cancel();
    self.finger.reset();
    self.mouse_down = false;
    std::printf("trainpuzzle: the WebGL context is lost; the game waits for it\n");
    return EM_TRUE;
  };
  auto restored = [](int, const void*, void* user) -> EM_BOOL {
    auto& self = *static_cast<Impl*>(user);
    self.gl_lost = false;
    self.gl_restored = true;
    self.resumed = true;
    std::printf("trainpuzzle: the WebGL context is back\n");
    return EM_TRUE;
  };
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, lost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, restored);
}

void Browser::Impl::refresh_device(double now_ms, bool force) {
  if (!device) return;
  double orientation[2] = {0, 0};
  const bool absolute = tpw_orientation(orientation) != 0;
  OrientationReading r;
  if (!std::isnan(orientation[0])) r.compass = orientation[0];
  if (!std::isnan(orientation[1])) r.alpha = orientation[1];
  r.absolute = absolute;
  if (const auto h = heading_of(r)) device->set_heading(*h);
  if (!force && now_ms - last_device_refresh < kDeviceRefreshMs) return;
  last_device_refresh = now_ms;
  device->set_reachability(reachability_of_online(tpw_online() != 0));
  int ymd[3] = {2026, 1, 1};
  tpw_local_date(ymd);
  device->set_date(Date{ymd[0], ymd[1], ymd[2]});
}

bool Browser::Impl::frame(double now_ms) {
  if (stopped) return false;
  // Without a context nothing can be drawn, and the game pauses as in a hidden tab: a
  // player who comes back finds it where it was.
  if (hidden || gl_lost || held) {  // a browser may still send a frame while hiding
    resumed = true;
    return true;
  }
  if (gl_restored) {
    gl_restored = false;
    painter.rebuild();
    pictures.forget_textures();
    labels.forget_textures();
  }
  // Back from a hidden spell or a lost context: the browser may have dropped what the
  // canvas showed. A part of the font that arrived redraws the labels.
  if (resumed || labels.font_arrived()) gate.repaint();
  bool painted = false;
  const double dt = resumed ? kStep : std::clamp((now_ms - last_ms) / 1000.0, 0.0, kMaxStep);
  resumed = false;
  last_ms = now_ms;
  const double start = emscripten_get_now();
  try {
    const ScreenSize taken_on = screen_size(geometry);
    update_canvas();
    pointer.relayout(taken_on, screen_size(geometry));
    refresh_device(now_ms, false);
    poll_gamepads();
    const PointerState p = pointer.next_frame();
    engine->run_frame(dt, p, screen_size(geometry));
    time += dt;
    ++frames;
    // Each start-up frame the browser composites costs tens of milliseconds on a phone;
    // the ones nobody sees need not wait for it, nor be painted.
    for (int i = 0; i < kMostUnseenFrames && hooks.unseen && hooks.unseen(*engine); ++i) {
      engine->run_frame(kStep, pointer.next_frame(), screen_size(geometry));
      time += kStep;
      ++frames;
    }
    // A frame equal to the one on screen issues no GL call at all: the canvas keeps what
    // it shows, and the browser composites nothing new.
    const std::vector<DrawItem> items = build_draw_list(engine->scene());
    const PixelRect viewport = game_viewport(geometry);
    painted = gate.admit(items, {geometry.drawable_w, geometry.drawable_h, viewport, 0});
    if (painted) painter.paint(items, geometry.drawable_w, geometry.drawable_h, viewport);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trainpuzzle: stopped: %s\n", e.what());
    stopped = true;
    return false;
  }
  // The event saying the context was lost may come a frame late: what a painted frame
  // drew on a lost one is not on the screen, and counts for nothing; it is painted again
  // (the event then pauses the game). A frame not painted makes no GL call, this one
  // included.
  if (painted && emscripten_is_webgl_context_lost(gl)) {
    gate.repaint();
    return true;
  }
  const double work = (emscripten_get_now() - start) / 1000.0;
  if (painted && !first_painted) {
    first_painted = true;
    tpw_page_first_frame();
  }
  // The program's link is read after a frame painted with the context alive: a context
  // the browser took during the start-up (its restore makes the program again) is no
  // program that does not link.
  if (painted && !link_checked && !emscripten_is_webgl_context_lost(gl)) {
    link_checked = true;
    if (!painter.checked()) {
      std::fprintf(stderr, "trainpuzzle: stopped: the WebGL program does not link\n");
      stopped = true;
      return false;
    }
  }
  // A picture still on its way was left out of the last frame painted: the frame after
  // it arrives paints again, to show it.
  const bool complete = !painter.waiting();
  if (!painted && !complete && painter.waited_for_arrived()) gate.repaint();
  if (!first_screen && complete) {
    // Everything the first screen shows has arrived: now the rest may come.
    first_screen = true;
    tpw_page_first_screen();
    tpw_screen_turn_prompt_fetch();
    pictures.prefetch(device ? device->language() : "en");
    audio.fetch();
  }
  // Each scene's first frame drawn with all of its pictures (the loading screen stays
  // until the title's).
  if (engine->scene().name() != drawn_scene) {
    drawn_scene = engine->scene().name();
    scene_complete = false;
  }
  if (!scene_complete && complete && !engine->loading()) {
    scene_complete = true;
    tpw_page_scene_complete(drawn_scene.c_str());
    // The rest of the font, which no label of the title needs (one that does asks for it).
    tpw_text_fetch_rest();
  }
  if (hooks.after) hooks.after(*engine, work);
  return true;
}

Browser::Browser(const BrowserConfig& config) : impl_(std::make_unique<Impl>(config)) {}
Browser::~Browser() = default;
AudioOut& Browser::audio() { return impl_->audio; }
double Browser::time() const { return impl_->time; }
bool Browser::held() const { return impl_->held; }
bool Browser::sound_on() const { return tpw_audio_unlocked() != 0; }

void Browser::hold(bool held) {
  Impl& d = *impl_;
  if (d.held == held) return;
  d.held = held;
  tpw_audio_mute(held ? 1 : 0);
  if (held) {
    // A finger down when the ad came up is not a drag when it goes.
    d.pointer.cancel();
    d.finger.reset();
    d.mouse_down = false;
  } else {
    d.resumed = true;
  }
}
std::uint64_t Browser::frames() const { return impl_->frames; }
const PaintCounts& Browser::paint_counts() const { return impl_->gate.counts(); }

void Browser::attach(BasicDevice& device, const Settings& settings) {
  Impl& d = *impl_;
  d.device = &device;
  d.urls = UrlPolicy::from_settings(settings);
  device.set_platform(RuntimePlatform::Other);
  device.set_language(language_of_tag(take_js_string(tpw_language())));
  device.set_heading(0);  // until an orientation event tells where north is
  device.set_keyboard(tpw_keyboard() != 0);
  device.set_url_opener([&d](std::string_view url) {
    const auto allowed = d.urls->resolve(url);
    if (!allowed) {
      std::printf("trainpuzzle: not opening %s: not one of the game's own addresses\n", printable(url).c_str());
      return;
    }
    tpw_open_url(allowed->c_str());
  });
  d.refresh_device(emscripten_get_now(), true);
  const bool japanese = device.language() == "ja";
  d.pictures.set_language(device.language());
  d.pictures.fetched_by_page("ui/turn_phone");
  tpw_screen_turn_prompt(
      (d.assets_url + "pictures/ui/turn_phone.png").c_str(),
      japanese ? "スマートフォンを横向きにして\nお楽しみください" : "Turn your phone\nsideways to play");
}

void Browser::run(Engine& engine, FrameHooks hooks) {
  impl_->engine = &engine;
  impl_->hooks = std::move(hooks);
  emscripten_request_animation_frame_loop(
      [](double now_ms, void* user) -> EM_BOOL { return static_cast<Impl*>(user)->frame(now_ms) ? EM_TRUE : EM_FALSE; },
      impl_.get());
}

Vec2 Browser::page_point(Vec2 s) const {
  const auto& g = impl_->geometry;
  const PixelRect vp = game_viewport(g);
  const float kx = static_cast<float>(g.window_w) / static_cast<float>(g.drawable_w);
  const float ky = static_cast<float>(g.window_h) / static_cast<float>(g.drawable_h);
  return {(static_cast<float>(vp.x) + s.x) * kx, (static_cast<float>(vp.y) + static_cast<float>(vp.h) - s.y) * ky};
}

float Browser::css_per_pixel() const {
  const auto& g = impl_->geometry;
  return g.drawable_h > 0 ? static_cast<float>(g.window_h) / static_cast<float>(g.drawable_h) : 1.0f;
}

Vec2 Browser::label_extent(const DrawItem& label) const {
  if (label.kind != DrawItem::Kind::Text || !label.text) return {};
  return impl_->labels.extent(*label.text, label.font_pixels, label.size.x);
}

}  // namespace tp::web
