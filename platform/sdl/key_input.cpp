// Keyboard and game controller events into the game's keys.
#include "platform/sdl/key_input.h"

#include <algorithm>
#include <cstdio>

namespace tp::sdl {
namespace {

// Looks at the key code twice: the first switch answers fresh presses and auto-repeats alike, the
// second is reached by fresh presses only. A key named in neither gives nullopt.
std::optional<Key> keyboard_key(const SDL_KeyboardEvent& k) {
  const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
  switch (k.keysym.sym) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_TAB: return (k.keysym.mod & KMOD_SHIFT) != 0 ? Key::Previous : Key::Next;
    default: break;
  }
  // A held key repeats the moves above, never a pick-up, a drop or a close.
  if (k.repeat) return std::nullopt;
  switch (k.keysym.sym) {
    case SDLK_RETURN:
    // Alt blocks both Enter keys here, while Space below confirms whatever the modifiers.
    case SDLK_KP_ENTER: return alt ? std::nullopt : std::optional<Key>{Key::Confirm};
    case SDLK_SPACE: return Key::Confirm;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    default: return std::nullopt;
  }
}

std::optional<Key> pad_button(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_A: return Key::Confirm;
    case SDL_CONTROLLER_BUTTON_B: return Key::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::Previous;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Next;
    default: return std::nullopt;
  }
}

}  // namespace

KeyInput::KeyInput() {
  // Remembered so that the destructor quits the subsystem only if this call started it; SDL counts
  // these starts.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) std::fprintf(stderr, "trainpuzzle: no gamepads: %s\n", SDL_GetError());
}

KeyInput::~KeyInput() {
  // Closes the controllers while their subsystem still runs. Left to the member's own destruction,
  // they would close after the quit below.
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Expects one of the two left-stick axes: whatever is not LEFTX is taken as the vertical one, so
// key_of filters the rest out first.
std::optional<Key> KeyInput::stick(Pad& pad, Uint8 axis, Sint16 value) {
  const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
  // Scales to about -1..1: 16384 gives 0.5, and -32768 lands just past -1. Each axis of each pad
  // keeps its own StickSteps, whose sign picks the direction.
  const int push = (across ? pad.stick_x : pad.stick_y).move(static_cast<float>(value) / 32767.0f);
  if (push == 0) return std::nullopt;
  // The stick's y grows downwards, as the screen's rows do.
  if (across) return push > 0 ? Key::Right : Key::Left;
  return push > 0 ? Key::Down : Key::Up;
}

std::optional<Key> KeyInput::key_of(const SDL_Event& e) {
  auto pad_of = [&](SDL_JoystickID id) {
    return std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  };
  switch (e.type) {
    case SDL_KEYDOWN: return keyboard_key(e.key);
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; the later events name the instance.
      SDL_GameController* opened = SDL_GameControllerOpen(e.cdevice.which);
      // A controller that does not open gets no entry, so its later button and stick events are
      // ignored.
      if (!opened) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
      // A controller already listed keeps its entry, and with it the state of its stick.
      if (pad_of(id) == pads_.end())
        pads_.push_back({id, std::unique_ptr<SDL_GameController, PadCloser>(opened), {}, {}});
      else
        SDL_GameControllerClose(opened);  // opened twice: SDL counts the opens
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // Erasing the entry also closes the controller, through PadCloser.
      if (auto it = pad_of(e.cdevice.which); it != pads_.end()) pads_.erase(it);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (pad_of(e.cbutton.which) != pads_.end()) return pad_button(e.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      if (auto it = pad_of(e.caxis.which); it != pads_.end()) return stick(*it, e.caxis.axis, e.caxis.value);
      break;
    default: break;
  }
  // Reached by plugging and unplugging too: they change pads_ but stand for no key.
  return std::nullopt;
}

}  // namespace tp::sdl
