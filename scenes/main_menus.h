// The main scene's menu controls on the board canvas: the settings button, the how-to
// button, the notice button and the notice panel, with the templates they copy in.
#pragma once

#include "platform/engine/object_def.h"

namespace tp {
class Scene;
}

namespace tp::scenes {

// The controls, as one object "Menus" to go under the board canvas "Canvas".
ObjectDef main_menu_controls();
// Sets the references the controls hold to other scene objects (the pop-up canvas, the
// notice panel); run among the scene's wiring steps.
void wire_main_menu_controls(Scene& scene);

}  // namespace tp::scenes
