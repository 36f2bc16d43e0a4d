// The desktop window as desktop players expect it, through real window events (the X
// server under Xvfb in the test command, else SDL's offscreen driver): the game's name
// and icon on the window and its smallest size, Escape closing the pop-ups one by one
// through their own close before it quits, full screen on F11 and Alt+Enter, and the
// event stream printed only when asked.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/windowed.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/display.h"
#include "puzzle/main_puzzle.h"
#include "puzzle_fixture.h"
#include "scenes/scene_list.h"
#include "test_world.h"
#include "window_input.h"
#include "x11_window.h"

namespace tp::sdl {
namespace {

namespace fs = std::filesystem;

void push_key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

TEST(SdlDesktopWindow, CarriesTheGamesNameAndIconAndKeepsItsSmallestSize) {
  use_a_display();
  DesktopConfig config;
  config.window.width = 800;  // asked smaller than the game allows
  config.window.height = 450;
  config.window.title = app::window_title("ja");
  config.assets = TP_SOURCE_ASSETS;
  Desktop desktop(config);
  SDL_Window* window = desktop.display().window();
  // One frame, which puts the window on screen.
  test::TestServices services;
  Engine engine(services.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start(scenes::kIntroScene));
  int calls = 0;
  EXPECT_EQ(desktop.run(engine, {.before = [&](double, PointerState&) { return ++calls == 1; }, .after = {}}), 1u);
  int min_w = 0, min_h = 0, w = 0, h = 0;
  SDL_GetWindowMinimumSize(window, &min_w, &min_h);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(min_w, 960);
  EXPECT_EQ(min_h, 540);
  EXPECT_GE(w, 960);
  EXPECT_GE(h, 540);
  EXPECT_EQ(app::window_title("en"), "Train Puzzle");

  const auto name = test::x11_window_name(window);
  if (!name) GTEST_SKIP() << "not an X11 window (or no Xlib): the X properties are not read";
  EXPECT_EQ(*name, "トレインパズル");
  // What the window manager is told keeps the player from making the window smaller.
  EXPECT_EQ(test::x11_minimum_size(window), std::make_pair(960, 540));
  const auto icon = test::x11_window_icon(window);
  ASSERT_TRUE(icon && icon->size() >= 2) << "the window has no icon";
  EXPECT_EQ((*icon)[0], 64u);
  EXPECT_EQ((*icon)[1], 64u);
  ASSERT_EQ(icon->size(), 2u + 64 * 64);
  // Transparent corners around an opaque, many-coloured badge.
  EXPECT_EQ(((*icon)[2] >> 24) & 0xff, 0u);
  std::set<unsigned long> colours;
  for (std::size_t i = 2; i < icon->size(); ++i)
    if ((((*icon)[i] >> 24) & 0xff) == 0xff) colours.insert((*icon)[i] & 0xf0f0f0);
  EXPECT_GT(colours.size(), 20u);
}

// Escape on the start-day how-to closes it as its close button does (the close sound,
// the interstitial it asks for); Escape on that interstitial closes it; Escape on the
// bare board then ends the loop. F11 and Alt+Enter switch full screen on and off.
TEST(SdlDesktopKeys, EscapeClosesThePopUpsThroughTheirOwnCloseThenQuitsAndF11SwitchesFullScreen) {
  use_a_display();
  DesktopConfig config = smallest_window();
  Desktop desktop(config);

  test::TestServices services;
  Engine engine(services.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start("MainScene"));
  auto heard = [&](EventKind kind, std::string_view text) { return services.recorder.has(kind, text); };
  auto ad_line = [&](std::string_view start) {
    for (const auto& line : services.recorder.lines(EventKind::Ad))
      if (line.starts_with(start)) return true;
    return false;
  };

  int frame = 0;
  bool howto_open = false, howto_closed = false, ad_shown = false, ad_closed = false;
  bool full_on = false, full_off = false;
  SDL_Window* window = desktop.display().window();
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    ++frame;
    if (frame > 600) return false;  // the loop should have ended long before
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    switch (frame) {
      case 2: push_key(SDLK_F11); break;
      case 6:
        full_on = full;
        push_key(SDLK_RETURN, KMOD_LALT);
        break;
      case 10: full_off = !full; break;
      case 70:  // the how-to has popped in
        howto_open = static_cast<bool>(engine.scene().find_with_tag("howto"));
        push_key(SDLK_ESCAPE);
        break;
      case 72: howto_closed = !engine.scene().find_with_tag("howto") && heard(EventKind::Sound, "pui"); break;
      case 90:
        ad_shown = static_cast<bool>(engine.scene().find("AdInterstitial")) && ad_line("interstitial opened");
        push_key(SDLK_AC_BACK);  // a phone's back button does the same
        break;
      case 92: ad_closed = !engine.scene().find("AdInterstitial") && ad_line("interstitial closed"); break;
      case 100: push_key(SDLK_ESCAPE); break;  // the bare board: the game ends
    }
    return true;
  };
  const auto frames = desktop.run(engine, hooks);

  EXPECT_TRUE(full_on) << "F11 did not switch to full screen";
  EXPECT_TRUE(full_off) << "Alt+Enter did not switch back";
  EXPECT_TRUE(howto_open);
  EXPECT_TRUE(howto_closed) << "Escape did not close the how-to with its close sound";
  EXPECT_TRUE(ad_line("interstitial show")) << "the how-to's close asks for the interstitial";
  EXPECT_TRUE(ad_shown);
  EXPECT_TRUE(ad_closed) << "the back key did not close the interstitial";
  EXPECT_EQ(frames, 100u) << "Escape on the bare board ends the loop at once";
}

// A car held still while the window changes size (full screen, a maximise key) is drawn
// at once where the pointer, which did not move on the screen, puts it: a motion of the
// pointer to the place where it already stands then moves the car no more.
TEST(SdlDesktopResize, AHeldCarFollowsThePointerThroughAResizeWithoutWaitingForAMotion) {
  use_a_display();
  DesktopConfig config = smallest_window();
  Desktop desktop(config);
  SDL_SetEventFilter(only_the_tests_mouse, nullptr);
  SDL_Window* window = desktop.display().window();

  test::PuzzleGame game(false);
  game.engine = std::make_unique<Engine>(game.services, scenes::all_scenes());
  ASSERT_TRUE(game.engine->start("MainScene"));
  game.controller = game.scene().find_component<MainPuzzle>("GameController");

  ObjectRef car;
  Vec2 held_at;  // the pointer, in window units
  // The car after each resize, before and after the pointer's motion to where it stands.
  std::vector<std::pair<Vec3, Vec3>> seen;
  Vec3 before_motion;
  int frame = 0, step = 0, settled = 0;
  // The real pointer is put where the test's events say it is.
  auto put_pointer = [&](Vec2 at) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_WarpMouseGlobal(wx + static_cast<int>(at.x), wy + static_cast<int>(at.y));
  };
  auto pointer_now = [&] {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    return Vec2{static_cast<float>(gx - wx), static_cast<float>(gy - wy)};
  };
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    const WindowGeometry g = desktop.display().geometry();
    const Camera& cam = game.scene().camera();
    if (++frame > 900) return false;  // the X server never answered
    switch (frame) {
      case 10:
        for (ObjectRef piece : game.gc().pieces)
          if (distance_xy(piece->position(), {game.home(4).x, game.home(4).y, 0}) < 1e-4f) car = piece;
        held_at = window_point_of(game.home(4), cam, g);
        put_pointer(held_at);
        push_mouse(SDL_MOUSEBUTTONDOWN, held_at);
        break;
      case 12:
        held_at.x += 20;  // a little sideways, within reach
        put_pointer(held_at);
        push_mouse(SDL_MOUSEMOTION, held_at);
        break;
    }
    // Each resize: asked for, seen in the window and its renderer (the X server answers
    // in its own time), a few frames drawn, then the pointer's motion to where it stands.
    const std::pair<int, int> sizes[] = {{1040, 540},   // the game moves 40 pixels right
                                         {1040, 640}};  // the game grows
    if (frame < 15) return true;
    if (step >= 2 * 4) {
      if (step == 2 * 4) push_mouse(SDL_MOUSEBUTTONUP, pointer_now());
      return ++step < 2 * 4 + 3;
    }
    const auto [w, h] = sizes[step / 4];
    switch (step % 4) {
      case 0:
        SDL_SetWindowSize(window, w, h);
        ++step;
        break;
      case 1:
        if (g.window_w == w && g.window_h == h && g.drawable_w * h == g.drawable_h * w) {
          settled = frame;
          ++step;
        }
        break;
      case 2:
        if (frame >= settled + 3) {
          before_motion = car->position();
          push_mouse(SDL_MOUSEMOTION, pointer_now());
          settled = frame;
          ++step;
        }
        break;
      case 3:
        if (frame >= settled + 3) {
          seen.emplace_back(before_motion, car->position());
          ++step;
        }
        break;
    }
    return true;
  };
  desktop.run(*game.engine, hooks);
  ASSERT_TRUE(car);
  ASSERT_EQ(seen.size(), 2u);
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_LT(distance_xy(seen[i].first, seen[i].second), 0.02f)
        << "after resize " << i + 1 << " the car jumped at the next motion, from (" << seen[i].first.x << ", "
        << seen[i].first.y << ") to (" << seen[i].second.x << ", " << seen[i].second.y << ")";
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(h, 640) << "the resize did not happen";
}

// Nobody sees the window black while the game loads: it opens hidden and is shown with
// its first frame drawn, the intro's loading panel over the intro.
TEST(SdlDesktopFirstFrame, TheWindowIsShownWithItsFirstFrameDrawn) {
  use_a_display();
  DesktopConfig config = smallest_window();
  Desktop desktop(config);
  SDL_Window* window = desktop.display().window();
  test::TestServices services;
  Engine engine(services.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start(scenes::kIntroScene));
  const fs::path shot = fs::temp_directory_path() / ("tp_first_" + std::to_string(getpid()) + ".png");
  desktop.screenshot_next(shot.string());

  bool hidden_before = false, shown_after = false;
  FrameHooks hooks;
  int calls = 0;
  hooks.before = [&](double, PointerState&) {
    if (++calls > 1) return false;  // one frame
    hidden_before = (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0;
    return true;
  };
  std::optional<test::ScreenPixels> on_screen;
  hooks.after = [&](const Engine&, double) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    shown_after = (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_HIDDEN) == 0;
    on_screen = test::x11_window_pixels(window);
  };
  EXPECT_EQ(desktop.run(engine, hooks), 1u);
  EXPECT_TRUE(hidden_before) << "the window was on screen before anything was drawn in it";
  EXPECT_TRUE(shown_after) << "the window is not shown after its first frame";

  // That first frame is the loading panel: its wheel and its words, no black screen.
  SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
  std::set<int> colours;
  int black = 0, all = 0;
  for (int y = 0; y < rgb->h; y += 4)
    for (int x = 0; x < rgb->w; x += 4) {
      const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
      colours.insert(((p[0] & 0xf0) << 16) | ((p[1] & 0xf0) << 8) | (p[2] & 0xf0));
      black += p[0] + p[1] + p[2] < 24;
      ++all;
    }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_LT(black, all / 20);
  fs::remove(shot);

  // And the window on the screen shows that frame once it is presented.
  if (!on_screen) GTEST_SKIP() << "not an X11 window: what it shows is not read";
  int shown_black = 0, shown_all = 0;
  std::set<unsigned long> shown_colours;
  for (int y = 0; y < on_screen->height; y += 4)
    for (int x = 0; x < on_screen->width; x += 4) {
      const unsigned long p = on_screen->rgb[static_cast<std::size_t>(y) * on_screen->width + x];
      shown_colours.insert(p & 0xf0f0f0);
      shown_black += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 24;
      ++shown_all;
    }
  EXPECT_GT(shown_colours.size(), 8u);
  EXPECT_LT(shown_black, shown_all / 20) << "the window shows black after its first frame";
}

struct Ran {
  int status;
  std::string out, err;
};

Ran run_window(app::Options o) {
  use_a_display();
  o.scene = "MainScene";
  o.seed = 7;
  o.language = "en";
  const fs::path shot = fs::temp_directory_path() / ("tp_keys_" + std::to_string(getpid()) + ".png");
  o.screenshots_at = {{0.2, shot.string()}};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = app::run_windowed(o);
  Ran r{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  fs::remove(shot);
  return r;
}

// In the window the events reach standard output only when asked; what went wrong
// reaches standard error in any case.
TEST(SdlDesktopLog, EventsOnlyWithLogAndFaultsAlwaysOnStandardError) {
  const fs::path dir = fs::temp_directory_path() / ("tp_keys_data_" + std::to_string(getpid()));
  fs::remove_all(dir);
  app::Options o;
  o.data_dir = dir;

  const Ran quiet = run_window(o);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out.find("sound: "), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find("scene: "), std::string::npos) << quiet.out;
  EXPECT_NE(quiet.out.find("screenshot: "), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.err, "");

  o.log = true;
  const Ran logged = run_window(o);
  ASSERT_EQ(logged.status, 0) << logged.err;
  EXPECT_NE(logged.out.find("0.000 scene: MainScene\n"), std::string::npos) << logged.out;
  EXPECT_NE(logged.out.find(" sound: gachan\n"), std::string::npos) << logged.out;

  setenv("TP_LOG", "1", 1);
  o.log = false;
  const Ran by_environment = run_window(o);
  unsetenv("TP_LOG");
  EXPECT_NE(by_environment.out.find("0.000 scene: MainScene\n"), std::string::npos) << by_environment.out;

  // A data folder that cannot be made (a file stands in its place): the player's notice
  // says so on standard error, once, and still nothing of the stream reaches standard output.
  fs::remove_all(dir);
  std::ofstream(dir).put('x');
  const Ran faulty = run_window(o);
  EXPECT_EQ(faulty.status, 0) << faulty.err;
  EXPECT_EQ(faulty.err, "trainpuzzle: 0.000 notice: progress will not be saved: cannot create " + dir.string() +
                            " (Not a directory)\n");
  EXPECT_EQ(faulty.out.find(" log: "), std::string::npos) << faulty.out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tp::sdl
