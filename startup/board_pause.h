// The board's pause flag: the part of the puzzle's controller that every pop-up uses. A
// pausing pop-up raises it while it is open and clears it when it closes; the board takes
// no drags while it is raised. The puzzle's controller (MainPuzzle on
// "GameController") is one, so the pop-up core finds the flag without knowing the puzzle.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class BoardPause : public Component {
 public:
  bool popup_on = false;  // the pause flag of menus and pop-ups

  void raise_pause() { popup_on = true; }
  void clear_pause() { popup_on = false; }
};

}  // namespace tp
