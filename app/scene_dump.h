// The runner's `dump`: the state of a scene, or of one object and its children, as one
// line of JSON: {"scene": NAME, "objects": [...]} with the objects in scene order.
//
// Each object: name, tag, active (itself), visible (active in the hierarchy), parent
// (name or null), pos and local ([x, y, z], world and local), scale (local), alpha (of
// its CanvasGroup, only where there is one), picture (of its SpriteRenderer or Image),
// text (of its Text), screen ([x, y] in pixels from the bottom left) and components:
// [{"class": NAME, "fields": {...}, "methods": [...]}] ("methods" only where there are
// some).
#pragma once

#include <string>

#include "app/inspect_json.h"
#include "platform/engine/scene.h"

namespace tp::app {

Json object_json(const Scene& scene, GameObject& object);
std::string dump_scene(const Scene& scene);
std::string dump_subtree(const Scene& scene, GameObject& root);

}  // namespace tp::app
