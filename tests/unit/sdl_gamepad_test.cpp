// A gamepad through SDL's game controller interface, with SDL's virtual joystick standing
// for a real pad: plugged in while the game runs, B closes the how-to as Escape does, A
// answers its interstitial, the d-pad and the left stick move the board's cursor (a push
// of the stick is one step however long it is held), A lifts a car, the shoulder button
// moves the focus ring; unplugged, the pad is closed.
#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/key_focus.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/display.h"
#include "platform/sdl/key_input.h"
#include "puzzle/key_cursor.h"
#include "scenes/scene_list.h"
#include "test_world.h"
#include "window_input.h"

namespace tp::sdl {
namespace {

// A virtual pad laid out as a game controller: SDL maps its buttons and axes in the game
// controller's own order.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
  void unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

std::vector<Key> keys_from_events(KeyInput& input) {
  SDL_JoystickUpdate();
  std::vector<Key> keys;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (auto k = input.key_of(e)) keys.push_back(*k);
  return keys;
}

TEST(SdlGamepad, ButtonsAndTheStickBecomeKeysAndAPadComesAndGoesWhileRunning) {
  use_a_display();
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    KeyInput input;
    keys_from_events(input);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    EXPECT_TRUE(keys_from_events(input).empty());
    EXPECT_EQ(input.controllers(), 1u) << "the pad plugged in is opened";

    struct Press {
      SDL_GameControllerButton button;
      Key key;
    };
    for (const Press& p : {Press{SDL_CONTROLLER_BUTTON_A, Key::Confirm}, Press{SDL_CONTROLLER_BUTTON_B, Key::Back},
                           Press{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up}, Press{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                           Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                           Press{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                           Press{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Previous},
                           Press{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Next}}) {
      pad.button(p.button, true);
      EXPECT_EQ(keys_from_events(input), std::vector<Key>{p.key}) << "button " << p.button;
      pad.button(p.button, false);
      EXPECT_TRUE(keys_from_events(input).empty()) << "a release is no key";
    }
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_TRUE(keys_from_events(input).empty()) << "a button the game does not use";

    // The stick: a push past the edge is one arrow; trembling there, or a half-way return,
    // is none; only back in the middle does the next push count.
    struct Tilt {
      SDL_GameControllerAxis axis;
      Sint16 value;
      std::vector<Key> keys;
    };
    const std::vector<Tilt> tilts{
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, {Key::Right}}, {SDL_CONTROLLER_AXIS_LEFTX, 20000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},           {SDL_CONTROLLER_AXIS_LEFTX, 30000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},               {SDL_CONTROLLER_AXIS_LEFTX, 30000, {Key::Right}},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, {Key::Left}}, {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, {Key::Down}},  {SDL_CONTROLLER_AXIS_LEFTY, -30000, {Key::Up}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},               {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},
    };
    for (std::size_t i = 0; i < tilts.size(); ++i) {
      pad.axis(tilts[i].axis, tilts[i].value);
      EXPECT_EQ(keys_from_events(input), tilts[i].keys) << "tilt " << i;
    }

    pad.unplug();
    keys_from_events(input);
    EXPECT_EQ(input.controllers(), 0u) << "the pad unplugged is closed";
    VirtualPad again;
    keys_from_events(input);
    EXPECT_EQ(input.controllers(), 1u) << "and a pad plugged in again is opened again";
  }
  SDL_Quit();
}

// The whole game with the pad: the window's loop opens the pad plugged in after the start.
TEST(SdlGamepad, APadPluggedInWhileTheGameRunsClosesTheHowtoAndMovesTheCursor) {
  use_a_display();
  // SDL drops a pad's buttons while no window of the program has the keyboard focus (a
  // game in the background), and without a window manager the X server gives the test's
  // window the focus only sometimes.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  DesktopConfig config = smallest_window();
  Desktop desktop(config);
  SDL_SetEventFilter(only_the_tests_mouse, nullptr);

  test::TestServices services;
  Engine engine(services.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start("MainScene"));
  const Scene& scene = engine.scene();
  std::unique_ptr<VirtualPad> pad;
  auto place = [&] {
    const ObjectRef cursor = scene.find("KeyCursor");
    return cursor ? cursor->get<board::KeyCursorMark>()->place : -1;
  };
  auto focused = [&] {
    const ObjectRef ring = scene.find("KeyFocus");
    return ring && ring->get<FocusRing>()->focused ? ring->get<FocusRing>()->focused->name() : std::string{};
  };
  // Each step: what to do with the pad, then what must hold a few frames later.
  struct Step {
    std::string what;
    std::function<void()> act;
    std::function<bool()> holds;
  };
  auto tap = [&](SDL_GameControllerButton b) {
    return [&, b] {
      pad->button(b, true);
      SDL_JoystickUpdate();
      pad->button(b, false);
    };
  };
  auto tilt = [&](Sint16 x) {
    return [&, x] { pad->axis(SDL_CONTROLLER_AXIS_LEFTX, x); };
  };
  const std::vector<Step> steps{
      {"the how-to has popped in", [] {}, [&] { return scene.find_with_tag("howto") && scene.time() > 1.2; }},
      {"B closes it", tap(SDL_CONTROLLER_BUTTON_B),
       [&] { return !scene.find_with_tag("howto") && services.recorder.has(EventKind::Sound, "pui"); }},
      {"its interstitial", [] {}, [&] { return static_cast<bool>(scene.find("AdInterstitial")); }},
      {"A shows the ring on its close", tap(SDL_CONTROLLER_BUTTON_A), [&] { return focused() == "AdCloseButton"; }},
      {"A closes it", tap(SDL_CONTROLLER_BUTTON_A), [&] { return !scene.find("AdInterstitial") && place() == 0; }},
      {"the stick pushed right", tilt(30000), [&] { return place() == 1; }},
      {"held there, no more", tilt(31000), [&] { return place() == 1; }},
      {"back in the middle", tilt(0), [&] { return place() == 1; }},
      {"pushed right again", tilt(30000), [&] { return place() == 2; }},
      {"the d-pad moves it back", tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT), [&] { return place() == 1; }},
      {"A lifts the car", tap(SDL_CONTROLLER_BUTTON_A),
       [&] { return services.recorder.has(EventKind::Sound, "po") && scene.find("KeyCursor")->get<board::KeyCursorMark>()->held; }},
      {"B puts it back", tap(SDL_CONTROLLER_BUTTON_B),
       [&] { return !scene.find("KeyCursor")->get<board::KeyCursorMark>()->held; }},
      {"the shoulder moves the ring to the top bar", tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
       [&] { return !focused().empty() && !scene.find("KeyCursor"); }},
  };

  std::size_t at = 0;
  int frame = 0, wait = 0;
  bool failed = false;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    ++frame;
    if (frame == 10) pad = std::make_unique<VirtualPad>();  // plugged in while the game runs
    if (frame < 12 || at == steps.size() || failed) return at < steps.size() && !failed && frame < 2000;
    if (wait == 0) {
      steps[at].act();
      wait = 1;
    } else if (++wait > 3 && steps[at].holds()) {  // a key would have been seen by now
      ++at;
      wait = 0;
    } else if (wait > 90) {
      failed = true;
    }
    return true;
  };
  desktop.run(engine, hooks);
  ASSERT_TRUE(pad && pad->plugged()) << SDL_GetError();
  EXPECT_EQ(at, steps.size()) << "stuck at: " << (at < steps.size() ? steps[at].what : "");
}

}  // namespace
}  // namespace tp::sdl
