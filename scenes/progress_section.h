// The main menu's progress section (the score list with the reset button, and the stage
// panel with its eight stage buttons and lock toggle) and the reset confirmation pair,
// as templates for the main scene's menu panel.
#pragma once

#include "platform/engine/object_def.h"

namespace tp::scenes {

// The score list with everything it labels, as one object tree laid out in a field of
// 760 x 780 reference pixels around its own origin; the menu panel places it.
ObjectDef progress_section();

// The reset confirmation in Japanese or English, tagged "popup".
Template reset_confirmation(bool japanese);

}  // namespace tp::scenes
