// The settings menu panel templates (tag "Set_menu"): the main scene's, with the support
// links on the left and the progress section on the right, and the title scene's, with
// the support links only.
#pragma once

#include "platform/engine/object_def.h"

namespace tp::scenes {

Template main_menu_panel();
Template title_menu_panel();

}  // namespace tp::scenes
