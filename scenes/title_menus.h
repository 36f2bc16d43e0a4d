// The title scene's menu controls on its canvas: the settings button, whose menu holds
// the support links, and the how-to button; and the pop-up canvas the menu opens on.
#pragma once

#include "platform/engine/object_def.h"

namespace tp {
class Scene;
}

namespace tp::scenes {

// The controls, as one object "Menus" to go under the title canvas "Canvas".
ObjectDef title_menu_controls();
// The pop-up canvas "Canvas_PopUp", drawn over the title canvas.
ObjectDef title_popup_canvas();
// Points the settings button at the pop-up canvas; run among the scene's wiring steps.
void wire_title_menu_controls(Scene& scene);

}  // namespace tp::scenes
