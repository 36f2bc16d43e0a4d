// The keyboard and the gamepads as the game's keys (see Key in platform/engine/input.h):
// the arrows, Enter or Space, Escape (or a phone's back button), Tab and Shift+Tab; a
// game controller's d-pad or left stick as the arrows, A as Enter, B as Escape, the
// shoulder buttons as Shift+Tab and Tab. Controllers are opened as they are plugged in,
// while the game runs, and closed when they go. Alt+Enter is the full-screen key, not Enter.
#pragma once

#include <SDL.h>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/stick_steps.h"

namespace tp::sdl {

class KeyInput {
 public:
  // Starts SDL's game controller subsystem; without it the keyboard still plays.
  KeyInput();
  ~KeyInput();
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // The key an event stands for, if any. Opens and closes controllers on their events.
  std::optional<Key> key_of(const SDL_Event& e);
  // How many controllers are open.
  std::size_t controllers() const { return pads_.size(); }

 private:
  struct PadCloser {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
  };
  struct Pad {
    SDL_JoystickID id;
    std::unique_ptr<SDL_GameController, PadCloser> handle;
    StickSteps stick_x, stick_y;  // the left stick
  };
  std::optional<Key> stick(Pad& pad, Uint8 axis, Sint16 value);
  bool started_ = false;
  std::vector<Pad> pads_;
};

}  // namespace tp::sdl
