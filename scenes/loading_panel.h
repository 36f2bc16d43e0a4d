// The loading panel each launch scene holds: "LoadPanel", shown over the scene being left
// while the next one loads (startup/load_panel.h shows it), with its label "LoadText".
#pragma once

#include "platform/engine/object_def.h"

namespace tp::scenes {

// The inactive panel, to be a child of the scene's "Canvas".
ObjectDef loading_panel();

}  // namespace tp::scenes
