// The desktop backend's pure parts: window pixels to the game's screen positions at
// several window shapes, pointer edges per frame, the outbound address allow-list, and
// what the system's locale and network interfaces mean to the game.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "platform/engine/camera.h"
#include "platform/engine/pointer_tracker.h"
#include "platform/engine/screen_mapping.h"
#include "platform/sdl/system_info.h"
#include "platform/system/url_policy.h"

namespace tp::sdl {
namespace {

struct MappingCase {
  const char* what;
  WindowGeometry window;
  Vec2 window_point;
  Vec2 expected_screen;
  ScreenSize expected_size;
};

TEST(SdlScreenMapping, WindowPointsBecomeScreenPositionsFromTheBottomLeft) {
  const MappingCase cases[] = {
      {"16:9 window, top left corner", {1280, 720, 1280, 720, {}}, {0, 0}, {0, 720}, {1280, 720}},
      {"16:9 window, bottom right corner", {1280, 720, 1280, 720, {}}, {1280, 720}, {1280, 0}, {1280, 720}},
      {"16:9 window, a point", {1280, 720, 1280, 720, {}}, {100, 200}, {100, 520}, {1280, 720}},
      {"high-DPI window: twice the pixels", {1280, 720, 2560, 1440, {}}, {100, 200}, {200, 1040}, {2560, 1440}},
      // Square window: a 1000x563 strip in the middle, bars of 218 above and below.
      {"square window, top of the game", {1000, 1000, 1000, 1000, {}}, {500, 218}, {500, 563}, {1000, 563}},
      {"square window, on the top bar", {1000, 1000, 1000, 1000, {}}, {500, 0}, {500, 781}, {1000, 563}},
      // Wide window: 1422x800 in the middle, bars of 289 left and right.
      {"wide window, bottom left of the game", {2000, 800, 2000, 800, {}}, {289, 800}, {0, 0}, {1422, 800}},
      // A notched phone on its side at pixel ratio 2: 47 px of notch left and right and
      // 21 px of home indicator below. The game sits in the safe area above the indicator.
      {"notched phone, bottom left of the game",
       {844, 390, 1688, 780, {94, 0, 94, 42}},
       {(1688 - 1312) / 4.0f, 369},
       {0, 0},
       {1312, 738}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 s = window_to_screen(c.window_point, c.window);
    EXPECT_NEAR(s.x, c.expected_screen.x, 0.5f);
    EXPECT_NEAR(s.y, c.expected_screen.y, 0.5f);
    const ScreenSize size = screen_size(c.window);
    EXPECT_EQ(size.width, c.expected_size.width);
    EXPECT_EQ(size.height, c.expected_size.height);
  }
}

TEST(SdlScreenMapping, TheSameBoardPointUnderThePointerAtTwoWindowSizes) {
  // The middle car of the top row stands at world (1.05, 1.5). Where is it in a
  // 1280x720 window, and in a 900x900 one? The pointer over it must reach the car.
  const Camera camera;
  for (const WindowGeometry g : {WindowGeometry{1280, 720, 1280, 720, {}}, WindowGeometry{900, 900, 1800, 1800, {}}}) {
    const ScreenSize screen = screen_size(g);
    const PixelRect vp = game_viewport(g.drawable_w, g.drawable_h);
    const Vec2 on_screen = camera.world_to_screen({1.05f, 1.5f, 0}, screen);
    // Back to window units, as a mouse event over the drawn car would report it.
    const float k = static_cast<float>(g.window_w) / g.drawable_w;
    const Vec2 window_point{(vp.x + on_screen.x) * k, (vp.y + vp.h - on_screen.y) * k};
    const Vec3 world = camera.screen_to_world(window_to_screen(window_point, g), screen);
    EXPECT_NEAR(world.x, 1.05f, 0.01f);
    EXPECT_NEAR(world.y, 1.5f, 0.01f);
  }
}

TEST(SdlScreenMapping, ViewportIsTheLargestCentered16By9RectangleInTheSafeArea) {
  EXPECT_EQ(game_viewport(1920, 1080), (PixelRect{0, 0, 1920, 1080}));
  EXPECT_EQ(game_viewport(1920, 1200), (PixelRect{0, 60, 1920, 1080}));
  EXPECT_EQ(game_viewport(2400, 1080), (PixelRect{240, 0, 1920, 1080}));
  EXPECT_EQ(game_viewport(0, 500), (PixelRect{}));
  // Inside the safe area: the largest 16:9 rectangle in the middle of what the insets leave.
  EXPECT_EQ(game_viewport(1688, 780, {94, 0, 94, 42}), (PixelRect{188, 0, 1312, 738}));
  EXPECT_EQ(game_viewport(1920, 1200, {0, 100, 0, 0}), (PixelRect{0, 110, 1920, 1080}));
  // Insets that leave nothing are not honoured.
  EXPECT_EQ(game_viewport(1920, 1080, {1000, 0, 1000, 0}), (PixelRect{0, 0, 1920, 1080}));
}

TEST(SdlPointerTracker, EdgesAppearOncePerFrameAndQuickClicksAreKept) {
  PointerTracker t;
  EXPECT_FALSE(t.next_frame().held);

  // Press, drag, release over several frames.
  t.down({10, 10});
  PointerState f = t.next_frame();
  EXPECT_TRUE(f.went_down && f.held && !f.went_up);
  t.move({20, 10});
  t.move({30, 12});
  f = t.next_frame();
  EXPECT_TRUE(!f.went_down && f.held && !f.went_up);
  EXPECT_EQ(f.position, (Vec2{30, 12}));
  t.up({31, 12});
  f = t.next_frame();
  EXPECT_TRUE(f.went_up && !f.held && !f.went_down);
  EXPECT_EQ(f.position, (Vec2{31, 12}));

  // A click shorter than a frame: press in one frame, release in the next, at its place.
  t.down({50, 60});
  t.move({52, 60});
  t.up({52, 61});
  f = t.next_frame();
  EXPECT_TRUE(f.went_down && f.held && !f.went_up);
  EXPECT_EQ(f.position, (Vec2{52, 60}));
  f = t.next_frame();
  EXPECT_TRUE(f.went_up && !f.held);
  EXPECT_EQ(f.position, (Vec2{52, 61}));
  f = t.next_frame();
  EXPECT_TRUE(!f.went_up && !f.went_down && !f.held);

  // Losing focus mid-drag releases where the pointer was.
  t.down({5, 5});
  t.move({7, 5});
  t.next_frame();
  t.cancel();
  f = t.next_frame();
  EXPECT_TRUE(f.went_up && !f.held);
  EXPECT_EQ(f.position, (Vec2{7, 5}));
  t.cancel();  // nothing held: nothing happens
  EXPECT_FALSE(t.next_frame().went_up);
}

TEST(SdlUrlPolicy, OnlyTheMakersPagesAndTheStorePageOpen) {
  const UrlPolicy policy("topiro.example.jp", "sites.example.com", "jp.example.topiro.trainpuzzle");
  struct Case {
    const char* url;
    const char* opens;  // null: refused
  } cases[] = {
      {"http://topiro.example.jp/", "http://topiro.example.jp/"},
      {"http://topiro.example.jp/pp_e.html", "http://topiro.example.jp/pp_e.html"},
      {"https://sites.example.com/topiro/contact", "https://sites.example.com/topiro/contact"},
      {"market://details?id=jp.example.topiro.trainpuzzle",
       "https://play.google.com/store/apps/details?id=jp.example.topiro.trainpuzzle"},
      {"market://details?id=com.other.app", nullptr},
      {"https://evil.example.org/", nullptr},
      {"http://topiro.example.jp.evil.org/", nullptr},
      {"http://eviltopiro.example.jp/", nullptr},  // a look-alike: the host must match whole
      {"http://www.topiro.example.jp/", nullptr},
      {"http://topiro.example.j/", nullptr},
      {"http://topiro.example.jp@evil.org/", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"http://topiro.example.jp/a b", nullptr},
      {"http://topiro.example.jp/\"; rm -rf ~", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto opened = policy.resolve(c.url);
    if (c.opens) {
      ASSERT_TRUE(opened.has_value());
      EXPECT_EQ(*opened, c.opens);
    } else {
      EXPECT_FALSE(opened.has_value());
    }
  }
  // Without hosts in the settings nothing opens at all.
  const UrlPolicy empty("", "", "");
  EXPECT_FALSE(empty.resolve("http:///").has_value());
  EXPECT_FALSE(empty.resolve("market://details?id=").has_value());
}

TEST(SdlSystemInfo, LocaleNamesGiveTheLanguageCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"ja", "ja"},    {"en-US", "en"}, {"de_DE@euro", "de"},
      {"C", "en"},           {"POSIX", "en"}, {"", "en"},      {"C.UTF-8", "en"},
  };
  for (const auto& [locale, lang] : cases) EXPECT_EQ(language_of_locale(locale), lang) << locale;
}

// LC_ALL, then LC_MESSAGES, then LANG: the first one set decides.
TEST(SdlSystemInfo, TheLanguageFollowsThePosixOrderOfTheLocaleVariables) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* language;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", nullptr, "en_US", "ja"},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
      {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en"},
      {"", "", "ja_JP.UTF-8", "ja"},
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  for (const Case& c : cases) {
    const char* values[] = {c.lc_all, c.lc_messages, c.lang};
    for (int i = 0; i < 3; ++i) values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
    EXPECT_EQ(system_language(), c.language) << (c.lc_all ? c.lc_all : "-") << " " << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) saved[i] ? ::setenv(names[i], saved[i]->c_str(), 1) : ::unsetenv(names[i]);
}

TEST(SdlSystemInfo, OnlyAnUpNonLoopbackInterfaceWithAnAddressIsALocalNetwork) {
  const InterfaceInfo lo{true, true, true};
  const InterfaceInfo eth_up{true, false, true};
  const InterfaceInfo eth_down{false, false, true};
  const InterfaceInfo eth_no_address{true, false, false};
  EXPECT_EQ(reachability_of({}), Reachability::None);
  EXPECT_EQ(reachability_of({lo}), Reachability::None);
  EXPECT_EQ(reachability_of({lo, eth_down, eth_no_address}), Reachability::None);
  EXPECT_EQ(reachability_of({lo, eth_down, eth_up}), Reachability::Local);
}

}  // namespace
}  // namespace tp::sdl
