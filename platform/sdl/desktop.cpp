// The desktop loop and its event handling.
#include "platform/sdl/desktop.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "platform/engine/pointer_tracker.h"
#include "platform/engine/view.h"
#include "platform/sdl/display.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/key_input.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/system_info.h"
#include "platform/sdl/url_opener.h"
#include "platform/system/printable.h"
#include "platform/system/url_policy.h"

namespace tp::sdl {

namespace {

constexpr double kStep = 1.0 / 60;
// Behind the timetable by more than this (a stall, a debugger), the loop gives the time
// up and goes on from now, as a phone's game would, instead of running the steps missed.
constexpr double kMaxLag = 0.1;
constexpr Uint64 kDeviceRefreshMs = 2000;
// About 190 files: 8 a frame is every one within half a second, at a fraction of a
// millisecond a frame.
constexpr std::size_t kPicturesCheckedPerFrame = 8;

// The sanitizer builds (the sanitize and fuzz presets) both build with AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

double seconds_since(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double clock_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool same_geometry(const WindowGeometry& a, const WindowGeometry& b) {
  return a.window_w == b.window_w && a.window_h == b.window_h && a.drawable_w == b.drawable_w &&
         a.drawable_h == b.drawable_h;
}

WindowConfig with_icon(WindowConfig window, const std::filesystem::path& assets) {
  if (window.icon.empty() && !assets.empty()) window.icon = assets / "icon" / "trainpuzzle_64.png";
  return window;
}

}  // namespace

struct Desktop::Impl {
  explicit Impl(const DesktopConfig& config)
      : config_(config),
        display_(with_icon(config.window, config.assets)),
        kit_(display_.renderer(), config.assets, find_japanese_font()),
        audio_(config.assets / "sounds") {}

  void attach(BasicDevice& device, const Settings& settings, Follow follow);
  void handle(const SDL_Event& e, Engine& engine);
  void toggle_fullscreen();
  void play_key(const SDL_Event& e, Engine& engine);
  void show_first_frame();
  void follow_pointer(const WindowGeometry& g);
  void refresh_device(bool force);
  std::uint64_t run(Engine& engine, const FrameHooks& hooks);

  DesktopConfig config_;
  Display display_;
  DrawingKit kit_;
  MixerAudio audio_;
  PointerTracker pointer_;
  KeyInput keys_;
  std::optional<SDL_FingerID> finger_;
  WindowGeometry last_geometry_;
  // Where the pointer last was, in window units (see follow_pointer).
  std::optional<Vec2> pointer_in_window_;
  BasicDevice* device_ = nullptr;
  Follow follow_;
  std::optional<UrlPolicy> urls_;
  UrlOpener opener_{config_.url_opener};
  std::function<void(const std::string&, const std::string&)> link_failed_;
  void link_failed(const std::string& url, const std::string& why) {
    if (link_failed_)
      link_failed_(url, why);
    else
      std::fprintf(stderr, "trainpuzzle: could not open %s: %s\n", printable(url).c_str(), why.c_str());
  }
  std::vector<Screenshot> shots_;
  PaintGate gate_;
  bool running_ = true;
  bool hidden_ = false;
  bool shown_ = false;  // the window opens hidden and shows with its first frame
  bool pictures_checked_ = false;  // every picture file's structure checked (after the first frame)
  double time_ = 0;
  Uint64 last_device_refresh_ = 0;
};

Desktop::Desktop(const DesktopConfig& config) : impl_(std::make_unique<Impl>(config)) {}
Desktop::~Desktop() = default;
AudioOut& Desktop::audio() { return impl_->audio_; }
void Desktop::attach(BasicDevice& device, const Settings& settings, Follow follow) {
  impl_->attach(device, settings, follow);
}
void Desktop::on_link_failed(std::function<void(const std::string&, const std::string&)> told) {
  impl_->link_failed_ = std::move(told);
}
void Desktop::screenshot_at(double at, std::string file) { impl_->shots_.push_back({at, std::move(file)}); }
void Desktop::screenshot_next(std::string file) { impl_->shots_.push_back({-1, std::move(file)}); }
std::uint64_t Desktop::run(Engine& engine, const FrameHooks& hooks) { return impl_->run(engine, hooks); }
void Desktop::quit() { impl_->running_ = false; }

void Desktop::exit_without_teardown(int status) {
  if (kSanitized) return;
  std::fflush(nullptr);
  _exit(status);
}
double Desktop::time() const { return impl_->time_; }
const PaintCounts& Desktop::paint_counts() const { return impl_->gate_.counts(); }
const Display& Desktop::display() const { return impl_->display_; }
std::vector<ScreenRect> Desktop::screens() const { return impl_->display_.screens(); }
void Desktop::place_window(const WindowPlacement& placement) { impl_->display_.place(placement); }
WindowPlacement Desktop::window_placement() const { return impl_->display_.placement(); }
std::string Desktop::renderer_name() const { return impl_->display_.renderer_name(); }
bool Desktop::vsync() const { return impl_->display_.vsync(); }

void Desktop::Impl::attach(BasicDevice& device, const Settings& settings, Follow follow) {
  device_ = &device;
  follow_ = follow;
  urls_ = UrlPolicy::from_settings(settings);
  device.set_platform(RuntimePlatform::Other);
  device.set_language(system_language());
  device.set_heading(0);  // no compass on a desktop
  device.set_keyboard(true);
  device.set_url_opener([this](std::string_view url) {
    const auto allowed = urls_->resolve(url);
    if (!allowed) {
      std::fprintf(stderr, "trainpuzzle: not opening %s: not one of the game's own addresses\n",
                   printable(url).c_str());
      return;
    }
    if (auto why = opener_.open(*allowed)) link_failed(*allowed, *why);
  });
  refresh_device(true);
}

void Desktop::Impl::refresh_device(bool force) {
  if (!device_) return;
  const Uint64 now = SDL_GetTicks64();
  if (!force && now - last_device_refresh_ < kDeviceRefreshMs) return;
  last_device_refresh_ = now;
  if (follow_.network) device_->set_reachability(reachability_of(network_interfaces()));
  if (follow_.date) device_->set_date(today_local());
}

// The window opens hidden, so that nobody sees it black while the game loads, and is
// shown once its first frame is drawn: the present that follows puts that frame on the
// screen (the frame waits in the renderer's back buffer, not in the window).
void Desktop::Impl::show_first_frame() {
  shown_ = true;
  if (!config_.window.hidden) display_.show();
}

void Desktop::Impl::toggle_fullscreen() {
  SDL_Window* w = display_.window();
  const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::fprintf(stderr, "trainpuzzle: cannot switch full screen: %s\n", SDL_GetError());
}

// The window changed size (full screen, maximised, a tiling key) while the pointer stood
// still on the screen: the game's picture moved under it, so the pointer is mapped anew
// and a held car goes on following it at once, not only at the next motion. The mouse
// is read where it is now (the window may have moved too); a finger where it last was.
void Desktop::Impl::follow_pointer(const WindowGeometry& g) {
  if (!pointer_in_window_) return;
  Vec2 at = *pointer_in_window_;
  if (!finger_ && SDL_GetMouseFocus() == display_.window()) {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(display_.window(), &wx, &wy);
    at = {static_cast<float>(gx - wx), static_cast<float>(gy - wy)};
  }
  pointer_.move(window_to_screen(at, g));
}

void Desktop::Impl::handle(const SDL_Event& e, Engine& engine) {
  const WindowGeometry g = display_.geometry();
  auto from_window = [&](float x, float y) {
    pointer_in_window_ = Vec2{x, y};
    return window_to_screen({x, y}, g);
  };
  auto from_touch = [&](float x, float y) { return from_window(x * g.window_w, y * g.window_h); };
  switch (e.type) {
    case SDL_QUIT: running_ = false; break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        if (!e.key.repeat) toggle_fullscreen();
        break;
      }
      play_key(e, engine);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (device_) device_->set_focus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointer_.cancel();
          finger_.reset();
          if (device_) device_->set_focus(false);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: hidden_ = true; break;
        // What the window shows may be gone (covered, unmapped, resized): paint it again.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
          hidden_ = false;
          gate_.repaint();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED: gate_.repaint(); break;
        default: break;
      }
      break;
    // The renderer lost its textures or its device: every picture is made again.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: gate_.repaint(); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer_.down(from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer_.up(from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer_.move(from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    // The first finger down is the primary pointer until it lifts; others are ignored.
    case SDL_FINGERDOWN:
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
        pointer_.down(from_touch(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ == e.tfinger.fingerId) pointer_.move(from_touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        pointer_.up(from_touch(e.tfinger.x, e.tfinger.y));
        finger_.reset();
      }
      break;
    default: play_key(e, engine); break;  // a gamepad's buttons and stick, plugged in or out
  }
}

// The keys go into the engine's key path; the back key with nothing to close and no held
// car to put back ends the game, as the window's close button does. A form that wants an
// answer keeps it (the engine taps nothing then).
void Desktop::Impl::play_key(const SDL_Event& e, Engine& engine) {
  if (const std::optional<Key> key = keys_.key_of(e))
    if (engine.scene().press_key(*key) == Scene::KeyOutcome::LeavesGame) running_ = false;
}

std::uint64_t Desktop::Impl::run(Engine& engine, const FrameHooks& hooks) {
  std::uint64_t frames = 0;
  double due = clock_seconds();    // when the next step is due
  bool synced_to_refresh = false;  // the last frame was presented with vsync
  while (running_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, engine);
    if (!running_) break;
    if (hidden_ && shown_) {
      // Nothing to show: sleep until the window comes back or something else happens.
      SDL_WaitEventTimeout(nullptr, 250);
      due = clock_seconds();
      continue;
    }
    if (config_.paced) {
      // Asleep until the step is due (no vsync wait: nothing is presented meanwhile). An
      // event wakes it at once and is handled; the step still comes at its time. Right
      // after a present that waited for the display's refresh, a step due within half a
      // step runs at once: the refresh paces a moving picture, and the timetable stays.
      const double wait = due - clock_seconds();
      if (wait > (synced_to_refresh ? kStep / 2 : 0)) {
        synced_to_refresh = false;
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(wait * 1000))));
        continue;
      }
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double now = clock_seconds();
    if (now - due > kMaxLag) due = now;
    due += kStep;
    refresh_device(false);
    for (const auto& f : opener_.take_failures()) link_failed(f.url, f.why);

    if (const WindowGeometry now_g = display_.geometry(); !same_geometry(now_g, last_geometry_)) {
      // Read each frame: the renderer's size can follow the window's a little later.
      if (frames > 0) follow_pointer(now_g);
      last_geometry_ = now_g;
    }
    audio_.update();
    PointerState pointer = pointer_.next_frame();
    if (hooks.before && !hooks.before(time_, pointer)) break;
    const WindowGeometry g = display_.geometry();
    engine.run_frame(kStep, pointer, screen_size(g));
    time_ += kStep;
    ++frames;

    const bool shot_due =
        std::any_of(shots_.begin(), shots_.end(), [&](const Screenshot& s) { return s.at <= time_ + 1e-9; });
    if (shot_due || !config_.skip_unchanged) gate_.repaint();  // a screenshot reads the frame just painted
    const std::vector<DrawItem> items = build_draw_list(engine.scene());
    const PixelRect viewport = game_viewport(g);
    const bool paint = gate_.admit(items, {g.drawable_w, g.drawable_h, viewport, kit_.painter.state()});
    if (paint) {
      kit_.painter.paint(items, viewport);
      if (!shown_) show_first_frame();
    }
    const double work = seconds_since(start);
    for (auto it = shots_.begin(); shot_due && it != shots_.end();) {
      if (it->at <= time_ + 1e-9) {
        try {
          save_screenshot(display_.renderer(), it->file);
          std::printf("screenshot: %s\n", escaped(it->file).c_str());
        } catch (const std::runtime_error& err) {
          std::fprintf(stderr, "trainpuzzle: %s\n", printable(err.what()).c_str());
        }
        it = shots_.erase(it);
      } else {
        ++it;
      }
    }
    if (paint) SDL_RenderPresent(display_.renderer());
    synced_to_refresh = paint && display_.vsync();
    // The sound opens once the first frame is on the screen, not before it.
    if (frames == 1) audio_.open_in_background();
    if (hooks.after) hooks.after(engine, work);
    // The picture files the first frame did not read are checked once it is up, a few a
    // frame (all within half a second): a broken one still stops the game with its name,
    // and no frame waits for the whole folder.
    if (!pictures_checked_) pictures_checked_ = kit_.pictures.check_some(kPicturesCheckedPerFrame);
  }
  return frames;
}

}  // namespace tp::sdl
