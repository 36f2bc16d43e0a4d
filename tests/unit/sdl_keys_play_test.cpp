// The game played from the keyboard alone in a real window: key presses sent to the window
// through the X server under Xvfb (pushed as SDL key events where there is no X server).
// The start-day how-to, its interstitial, a whole deal, the settings menu and the consent
// form are all answered with the arrows, Tab, Enter and Escape; the back key then quits.
#include <SDL.h>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/key_focus.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/display.h"
#include "puzzle/key_cursor.h"
#include "puzzle/main_puzzle.h"
#include "scenes/scene_list.h"
#include "test_world.h"
#include "window_input.h"
#include "x11_window.h"

namespace tp::sdl {
namespace {

// An X key name and the SDL key it stands for where the key is pushed instead.
struct KeyName {
  const char* x;
  SDL_Keycode sdl;
};
constexpr std::array<KeyName, 8> kKeyNames{{{"Up", SDLK_UP},
                                            {"Down", SDLK_DOWN},
                                            {"Left", SDLK_LEFT},
                                            {"Right", SDLK_RIGHT},
                                            {"Return", SDLK_RETURN},
                                            {"space", SDLK_SPACE},
                                            {"Tab", SDLK_TAB},
                                            {"Escape", SDLK_ESCAPE}}};

void press(SDL_Window* window, const std::string& name) {
  if (test::x11_press_key(window, name.c_str())) return;
  for (const KeyName& k : kKeyNames)
    if (name == k.x) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = k.sdl;
      SDL_PushEvent(&e);
      return;
    }
  ADD_FAILURE() << "no key " << name;
}

// The keys that solve the board from where its cars stand: for each home place in turn,
// its car is carried along its row to the place's column, then up, one neighbour at a time
// (Enter, an arrow, Enter), never through a place already put right.
std::vector<std::string> keys_that_solve(const MainPuzzle& gc, int cursor) {
  std::array<int, 9> car_at{};  // the car standing on each place
  const std::vector<int> places = gc.board().places(0.5f);
  for (int c = 0; c < 9; ++c)
    if (places[static_cast<std::size_t>(c)] >= 0) car_at[static_cast<std::size_t>(places[static_cast<std::size_t>(c)])] = c;
  std::vector<std::string> keys;
  auto walk = [&](int to) {
    for (; cursor / 3 < to / 3; cursor += 3) keys.push_back("Down");
    for (; cursor / 3 > to / 3; cursor -= 3) keys.push_back("Up");
    for (; cursor % 3 < to % 3; ++cursor) keys.push_back("Right");
    for (; cursor % 3 > to % 3; --cursor) keys.push_back("Left");
  };
  auto carry = [&](int from, int to, const char* arrow) {
    walk(from);
    keys.insert(keys.end(), {"Return", arrow, "space"});  // Space drops as Enter does
    std::swap(car_at[static_cast<std::size_t>(from)], car_at[static_cast<std::size_t>(to)]);
    cursor = to;
  };
  for (int t = 0; t < 9; ++t) {
    int s = 0;
    while (car_at[static_cast<std::size_t>(s)] != t) ++s;
    for (; s % 3 > t % 3; --s) carry(s, s - 1, "Left");
    for (; s % 3 < t % 3; ++s) carry(s, s + 1, "Right");
    for (; s > t; s -= 3) carry(s, s - 3, "Up");
  }
  return keys;
}

// Steps run one after the other, each until it says it is done, a few frames apart.
struct Steps {
  std::vector<std::pair<std::string, std::function<bool()>>> list;
  std::size_t at = 0;
  int idle = 0;
  void add(std::string what, std::function<bool()> step) { list.emplace_back(std::move(what), std::move(step)); }
  bool done() const { return at >= list.size(); }
  void frame() {
    if (done() || --idle > 0) return;
    if (list[at].second()) {
      ++at;
      idle = 3;  // the key's frame comes and goes before the next look
    }
  }
  std::string stuck() const { return done() ? "" : list[at].first; }
};

std::string focused(const Scene& scene) {
  const ObjectRef ring = scene.find("KeyFocus");
  const auto* mark = ring ? ring->get<FocusRing>() : nullptr;
  return mark && mark->focused ? mark->focused->name() : "";
}

TEST(SdlKeysPlay, ADealAndEveryPopUpAreAnsweredFromTheKeyboardAloneAndEscapeThenQuits) {
  use_a_display();
  DesktopConfig config = smallest_window();
  Desktop desktop(config);
  SDL_SetEventFilter(only_the_tests_mouse, nullptr);
  SDL_Window* window = desktop.display().window();

  test::TestServices services;
  services.consent.set_region(ConsentRegion::Eea);  // the consent form comes first
  Engine engine(services.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start("MainScene"));
  const Scene& scene = engine.scene();
  auto heard = [&](EventKind kind, std::string_view text) { return services.recorder.has(kind, text); };
  auto count = [&](EventKind kind, std::string_view text) {
    int n = 0;
    for (const auto& line : services.recorder.lines(kind)) n += line == text;
    return n;
  };
  auto key = [&](const char* name) {
    return [&, name] {
      press(window, name);
      return true;
    };
  };
  // Tab until the ring stands on `name` (at most a round of the controls), each Tab seen
  // before the next is sent.
  auto tab_to = [&](std::string name) {
    return [&, name, frames = 0]() mutable {
      if (focused(scene) == name) return true;
      if (frames++ % 4 == 0 && frames < 100) press(window, "Tab");
      return false;
    };
  };
  std::vector<std::string> solving;
  std::size_t next_key = 0;

  Steps steps;
  steps.add("the consent form", [&] { return static_cast<bool>(scene.find("ConsentAccept")); });
  steps.add("the first key shows the ring", key("Tab"));
  steps.add("the ring on a choice", [&] { return focused(scene).starts_with("Consent"); });
  steps.add("the form's choice", tab_to("ConsentAccept"));
  steps.add("Enter answers", key("Return"));
  steps.add("the form goes", [&] { return heard(EventKind::Consent, "form dismissed consent"); });
  steps.add("the how-to", [&] { return scene.find_with_tag("howto") && scene.time() > 1.2; });
  steps.add("the ring on its close", tab_to("close_btn"));
  steps.add("Enter closes it", key("Return"));
  steps.add("with its close sound", [&] { return !scene.find_with_tag("howto") && heard(EventKind::Sound, "pui"); });
  steps.add("its interstitial", [&] { return static_cast<bool>(scene.find("AdInterstitial")); });
  steps.add("the ring moves to the ad's close by itself", [&] { return focused(scene) == "AdCloseButton"; });
  steps.add("Enter closes the ad", key("Return"));
  steps.add("the cursor on the board", [&] {
    const ObjectRef cursor = scene.find("KeyCursor");
    if (scene.find("AdInterstitial") || !cursor) return false;
    const MainPuzzle& gc = *scene.find_component<MainPuzzle>("GameController");
    solving = keys_that_solve(gc, cursor->get<board::KeyCursorMark>()->place);
    return true;
  });
  steps.add("the deal played from the keys", [&] {
    if (next_key == solving.size()) return true;
    press(window, solving[next_key++]);
    return false;
  });
  steps.add("solved", [&] { return heard(EventKind::Sound, "pingpong"); });
  steps.add("the next deal", [&] { return count(EventKind::Sound, "gachan") == 2 && scene.find("KeyCursor"); });
  steps.add("Tab to the settings", tab_to("SET_btn"));
  steps.add("Enter opens the menu", key("space"));
  steps.add("the ring in the menu", [&] {
    const ObjectRef menu = scene.find_with_tag("Set_menu");
    const ObjectRef ring = scene.find("KeyFocus");
    const ObjectRef at = ring ? ring->get<FocusRing>()->focused : ObjectRef{};
    for (ObjectRef o = at; o && menu; o = o->parent())
      if (o == menu) return true;
    return false;
  });
  steps.add("Tab to its close", tab_to("close_btn"));
  steps.add("Enter closes the menu", key("Return"));
  steps.add("the menu goes", [&] { return !scene.find_with_tag("Set_menu"); });
  steps.add("Escape on the bare board", key("Escape"));

  FrameHooks hooks;
  int frame = 0;
  hooks.before = [&](double, PointerState&) {
    if (++frame > 3000) return false;  // stuck: the step below says where
    steps.frame();
    return true;
  };
  const auto frames = desktop.run(engine, hooks);

  EXPECT_EQ(steps.stuck(), "") << "stuck at frame " << frame << ", the ring on \"" << focused(scene) << "\"";
  EXPECT_GT(solving.size(), 0u);
  EXPECT_EQ(count(EventKind::Sound, "pingpong"), 1);
  EXPECT_LT(frames, 3000u) << "Escape on the bare board ends the loop";
}

}  // namespace
}  // namespace tp::sdl
