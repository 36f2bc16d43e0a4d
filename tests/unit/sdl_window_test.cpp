// The desktop game in a real window (the X server when there is one, such as Xvfb in
// the test command, else SDL's offscreen video driver): mouse events on the window drag
// and swap cars at two window shapes, a screenshot of the window shows the board, and an
// interstitial shows the background around its picture.
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_interstitial.h"
#include "app/windowed.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/display.h"
#include "puzzle/picture_puzzle.h"
#include "puzzle_fixture.h"
#include "scenes/scene_list.h"
#include "window_input.h"

namespace tp::sdl {
namespace {

struct WindowCase {
  int w, h;
};

class SdlWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SdlWindow, AMouseDragSwapsTwoCarsAndTheScreenshotShowsTheBoard) {
  use_a_display();
  const WindowCase wc = GetParam();
  Desktop desktop(window_of(wc.w, wc.h));
  SDL_SetEventFilter(only_the_tests_mouse, nullptr);

  test::PuzzleGame game(false);
  game.engine = std::make_unique<Engine>(game.services, scenes::all_scenes());
  ASSERT_TRUE(game.engine->start("MainScene"));
  game.controller = game.scene().find_component<MainPuzzle>("GameController");

  const auto shot = std::filesystem::temp_directory_path() /
                    ("tp_window_" + std::to_string(getpid()) + "_" + std::to_string(wc.w) + ".png");
  desktop.screenshot_at(0.1, shot.string());

  std::vector<int> before, after;
  int frame = 0;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    const WindowGeometry g = desktop.display().geometry();
    const Camera& cam = game.scene().camera();
    switch (++frame) {
      case 10:
        before = game.places();
        push_mouse(SDL_MOUSEBUTTONDOWN, window_point_of(game.home(0), cam, g));
        break;
      case 12: push_mouse(SDL_MOUSEMOTION, window_point_of(game.home(1), cam, g)); break;
      case 14: push_mouse(SDL_MOUSEBUTTONUP, window_point_of(game.home(1), cam, g)); break;
      case 17: after = game.places(); return false;
    }
    return true;
  };
  desktop.run(*game.engine, hooks);

  // The car on place 0 and the car on place 1 changed places; nothing else moved.
  ASSERT_EQ(before.size(), 9u);
  ASSERT_EQ(after.size(), 9u);
  int moved = 0;
  for (int car = 0; car < 9; ++car) {
    if (before[car] == 0)
      EXPECT_EQ(after[car], 1) << "car " << car + 1;
    else if (before[car] == 1)
      EXPECT_EQ(after[car], 0) << "car " << car + 1;
    else
      EXPECT_EQ(after[car], before[car]) << "car " << car + 1;
    moved += after[car] != before[car];
  }
  EXPECT_EQ(moved, 2);

  // The screenshot is the window's size, with a board of many colours in its middle and
  // the scene's background, not black bars, where the window is not 16:9.
  SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
  const WindowGeometry g = desktop.display().geometry();
  EXPECT_EQ(rgb->w, g.drawable_w);
  EXPECT_EQ(rgb->h, g.drawable_h);
  const PixelRect vp = game_viewport(g.drawable_w, g.drawable_h);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  std::set<int> colours;
  for (int y = vp.y + vp.h / 3; y < vp.y + 2 * vp.h / 3; y += 3)
    for (int x = vp.x + vp.w / 4; x < vp.x + 3 * vp.w / 4; x += 3) colours.insert(at(x, y) & 0xF0F0F0);
  EXPECT_GT(colours.size(), 40u);
  if (vp.y > 2) {
    EXPECT_NE(at(g.drawable_w / 2, 1), 0);
    EXPECT_NE(at(g.drawable_w / 2, g.drawable_h - 2), 0);
  }
  std::filesystem::remove(shot);
}

// The picture puzzle's scene in the window, played by mouse drags only: the deals come
// one after another, each solved, with the next one dealt while the window runs on.
TEST(SdlWindowPicturePuzzle, MouseDragsSolveOneDealAfterAnother) {
  use_a_display();
  DesktopConfig config = smallest_window();
  Desktop desktop(config);

  test::TestServices services;
  Engine engine(services.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start("PicturePuzzleScene"));
  auto director = engine.scene().find_component<PicturePuzzle>("PuzzleDirector");
  ASSERT_TRUE(director);
  const auto deals = [&] {
    int n = 0;
    for (const std::string& line : services.recorder.lines(EventKind::Log)) n += line.starts_with("category_rand_00");
    return n;
  };

  int frame = 0, step = 0;
  Vec2 from, to;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    if (++frame > 3000 || deals() >= 3) return false;
    if (frame < 5) return true;  // the first frame deals
    const WindowGeometry g = desktop.display().geometry();
    const Camera& cam = engine.scene().camera();
    if (step == 0) {
      const Board board = director->board();
      if (board.clearing) return true;  // the trains are running off
      auto plan = solve::plan(board.cars, board.homes);
      if (!plan) return false;
      const solve::Drag next = plan->empty() ? solve::Drag{0, 0} : plan->front();
      from = board.homes[next.from];
      to = board.homes[next.to];
      push_mouse(SDL_MOUSEBUTTONDOWN, window_point_of(from, cam, g));
    } else if (step == 2) {
      push_mouse(SDL_MOUSEMOTION, window_point_of(to, cam, g));
    } else if (step == 4) {
      push_mouse(SDL_MOUSEBUTTONUP, window_point_of(to, cam, g));
    }
    step = (step + 1) % 6;
    return true;
  };
  desktop.run(engine, hooks);

  EXPECT_EQ(deals(), 3) << "after " << frame << " frames";
  EXPECT_EQ(services.recorder.lines(EventKind::Log).size(), 3u * 4 + 2) << "three deals and two clears";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SdlWindow, ::testing::Values(WindowCase{960, 540}, WindowCase{700, 700}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// An interstitial covers the whole window: on a screen wider or taller than 16:9 the
// margin around its picture shows the game's background, as every screen does, not the
// dark bars (13, 15, 23) it once had.
class SdlWindowAd : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SdlWindowAd, AnInterstitialShowsTheBackgroundAroundItsPicture) {
  use_a_display();
  const WindowCase wc = GetParam();
  Desktop desktop(window_of(wc.w, wc.h));

  test::PuzzleGame game(false);
  game.settings.set("gdpr_Off", true);
  game.engine = std::make_unique<Engine>(game.services, scenes::all_scenes());
  ASSERT_TRUE(game.engine->start("MainScene"));
  auto ad = game.scene().find_component<AdInterstitial>("AdMobObject");
  ASSERT_TRUE(ad);
  const auto shot = std::filesystem::temp_directory_path() /
                    ("tp_interstitial_" + std::to_string(getpid()) + "_" + std::to_string(wc.w) + ".png");
  desktop.screenshot_at(0.6, shot.string());
  int frame = 0;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    if (++frame == 20) ad->show_interstitial();  // loaded by then (the network answers in 6 frames)
    return frame < 45;
  };
  desktop.run(*game.engine, hooks);
  ASSERT_TRUE(game.scene().find("AdInterstitial")) << "the interstitial is up";

  SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
  const PixelRect vp = game_viewport(rgb->w, rgb->h);
  int dark = 0, margin = 0;
  for (int y = 0; y < rgb->h; y += 2)
    for (int x = 0; x < rgb->w; x += 2) {
      if (x >= vp.x && x < vp.x + vp.w && y >= vp.y && y < vp.y + vp.h) continue;
      const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
      dark += p[0] + p[1] + p[2] < 80;
      ++margin;
    }
  ASSERT_GT(margin, 1000) << "the window is not 16:9";
  EXPECT_LT(dark, margin / 50) << dark << " of " << margin << " margin pixels are dark";
  std::filesystem::remove(shot);
}

// A phone of 19.5:9 and a tablet of 4:3, at the window's smallest height.
INSTANTIATE_TEST_SUITE_P(Shapes, SdlWindowAd, ::testing::Values(WindowCase{1170, 540}, WindowCase{960, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// With no display SDL would fall back on a driver that shows nothing: the window refuses
// to open on it, unless that driver was asked for by name.
TEST(SdlWindow, NoDisplayStopsWithAClearMessageUnlessOffscreenWasAskedFor) {
  struct Saved {
    std::string name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    unsetenv(name);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  WindowConfig config;
  config.hidden = true;
  try {
    Display display(config);
    ADD_FAILURE() << "a window opened with no display";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("no display to open the window on"), std::string::npos) << e.what();
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_NO_THROW(Display display(config));
  for (const auto& s : saved) {
    if (s.value)
      setenv(s.name.c_str(), s.value->c_str(), 1);
    else
      unsetenv(s.name.c_str());
  }
}

// The network answers are settings that only the services read; a bad one stops the
// windowed start as every other bad setting does, with one line and status 2.
TEST(SdlWindow, ABadNetworkSettingStopsTheStartWithOneLineAndStatusTwo) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tp_window_bad_setting";
  std::filesystem::remove_all(data);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::optional<std::string> saved_driver = driver ? std::optional<std::string>(driver) : std::nullopt;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display needed: the start stops first
  for (const char* assignment : {"consent_region=mars", "consent_status=maybe"}) {
    app::Options o;
    o.data_dir = data;
    o.settings = {assignment};
    testing::internal::CaptureStderr();
    const int status = app::run_windowed(o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << assignment;
    EXPECT_EQ(err.rfind("trainpuzzle: cannot start: settings: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  if (saved_driver)
    setenv("SDL_VIDEODRIVER", saved_driver->c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  std::filesystem::remove_all(data);
}

// The game ends its process without closing the window and the mixer one by one; what
// it wrote before (the preferences store, a screenshot, its output) is all there.
TEST(SdlWindow, TheGameQuitsWithItsOutputScreenshotAndStoresWritten) {
  use_a_display();
  const auto data = std::filesystem::temp_directory_path() / ("tp_window_quit_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  const std::string shot = (data / "title.png").string();
  // In a sanitizer build the game tears everything down, and the system's GL driver,
  // unloaded at the end, leaves blocks LeakSanitizer cannot name: not this test's subject.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TP_GAME_EXECUTABLE) +
                              " --log --seed 1 --data-dir '" + data.string() + "' --screenshot-at '1:" + shot + "'";
  std::FILE* game = popen(command.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, game)) > 0;) out.append(buffer, n);
  const int status = pclose(game);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("scene: TitleScene\n"), std::string::npos) << out;
  // All of it came out: the screenshot, then the last stretch of frames painted, said as
  // the loop ends.
  const std::size_t said = out.find("screenshot: " + shot + "\n");
  ASSERT_NE(said, std::string::npos) << out;
  const std::string last = out.substr(said + shot.size() + 13);
  EXPECT_NE(last.find(" info: frames: "), std::string::npos) << out;
  EXPECT_TRUE(last.ends_with(" presented\n") || last.ends_with(" skipped\n")) << out;
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1) << out;
  SurfacePtr picture(IMG_Load(shot.c_str()));
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_GT(picture->w, 0);
  std::ifstream prefs(data / "prefs.json");
  const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find(R"("kidou": {"type": "int", "value": 1})"), std::string::npos) << stored;
  std::filesystem::remove_all(data);
}

// The start reads only the pictures its first frame draws; the others are checked in the
// frames after it, so a damaged file that the intro never shows still stops the game,
// named, with status 1, long before the screenshot asked for at 2 s.
TEST(SdlWindow, ABrokenPictureTheFirstFrameDoesNotDrawStopsTheGameSoonAfterWithItsName) {
  use_a_display();
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("tp_window_broken_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "assets");
  for (const auto& entry : fs::directory_iterator(TP_SOURCE_ASSETS))
    if (entry.path().filename() != "pictures")
      fs::create_symlink(entry.path(), root / "assets" / entry.path().filename());
  fs::copy(fs::path(TP_SOURCE_ASSETS) / "pictures", root / "assets" / "pictures", fs::copy_options::recursive);
  const fs::path broken = root / "assets" / "pictures" / "trains" / "c2_t3_e3.png";
  fs::resize_file(broken, fs::file_size(broken) / 2);
  app::Options o;
  o.assets = root / "assets";
  o.data_dir = root / "data";
  o.window = {960, 540};
  o.screenshots_at = {{2.0, (root / "shot.png").string()}};
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const int status = app::run_windowed(o);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1) << err;
  EXPECT_NE(err.find("trainpuzzle: picture trains/c2_t3_e3 (" + broken.string() + ") does not load: cut short"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(root / "shot.png")) << "the game played on past the check";
  fs::remove_all(root);
}

}  // namespace
}  // namespace tp::sdl
