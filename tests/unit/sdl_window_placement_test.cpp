// The game in a real window opens as the preferences remember it, sized to the screen at
// a first start: the size of the window's own screenshot shows what it opened with (the
// game's process, under the test's X display).
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sdl/handles.h"
#include "platform/system/window_placement.h"
#include "window_input.h"

namespace tp::sdl {
namespace {

namespace fs = std::filesystem;

// The size of the picture a run of the game in a window takes at 0.5 s, with these
// preferences planted (none: a first start).
std::pair<int, int> opened_size(const std::string& prefs) {
  const fs::path data = fs::temp_directory_path() / ("tp_window_place_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  if (!prefs.empty()) std::ofstream(data / "prefs.json") << prefs;
  const std::string shot = (data / "shot.png").string();
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TP_GAME_EXECUTABLE) +
                              " --seed 1 --scene MainScene --data-dir '" + data.string() +
                              "' --screenshot-at '0.5:" + shot + "' >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  SurfacePtr picture(IMG_Load(shot.c_str()));
  fs::remove_all(data);
  if (!picture) return {0, 0};
  return {picture->w, picture->h};
}

std::string prefs_with(int x, int y, int w, int h, int fullscreen) {
  auto value = [](const char* key, int v) {
    return "\"" + std::string(key) + "\":{\"type\":\"int\",\"value\":" + std::to_string(v) + "}";
  };
  return R"({"format":"trainpuzzle-prefs","version":1,"values":{)" + value("window_x", x) + "," + value("window_y", y) +
         "," + value("window_w", w) + "," + value("window_h", h) + "," + value("window_fullscreen", fullscreen) + "}}";
}

TEST(SdlWindowPlacement, TheWindowOpensAsRememberedOrSizedToTheScreen) {
  use_a_display();
  SubsystemGuard video(SDL_INIT_VIDEO);
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  SDL_Rect whole;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &whole), 0) << SDL_GetError();
  const WindowPlacement first = opening_placement(std::nullopt, {{usable.x, usable.y, usable.w, usable.h}});
  EXPECT_EQ(opened_size(""), std::make_pair(first.width, first.height)) << "a first start fits the screen";
  EXPECT_EQ(opened_size(prefs_with(40, 30, 1000, 600, 0)), std::make_pair(1000, 600));
  // Its screen gone: still that size, on the screen there is.
  EXPECT_EQ(opened_size(prefs_with(9000, 30, 1000, 600, 0)), std::make_pair(1000, 600));
  EXPECT_EQ(opened_size(prefs_with(40, 30, 1000, 600, 1)), std::make_pair(whole.w, whole.h)) << "full screen";
}

}  // namespace
}  // namespace tp::sdl
