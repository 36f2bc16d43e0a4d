// Resolving a script selector against the scene: the first object, in scene order, that
// is active in the hierarchy and matches the name, the tag or the component class, and
// the [field=value] filter when there is one.
#pragma once

#include "platform/engine/scene.h"
#include "platform/headless/script.h"

namespace tp::app {

ObjectRef select_object(const Scene& scene, const script::Selector& selector);

// The components of the object that a selector speaks of: with @Class only those of
// that class, otherwise all of them, in the object's order.
std::vector<Component*> selected_components(GameObject& object, const script::Selector& selector);

}  // namespace tp::app
