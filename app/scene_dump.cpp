// Writing the dump of a scene.
#include "app/scene_dump.h"

#include "platform/engine/view.h"
#include "platform/engine/visuals.h"

namespace tp::app {

namespace {

Json vec3(Vec3 v) { return Json::array({number_json(v.x), number_json(v.y), number_json(v.z)}); }

// Walks depth first, adding each object before its children: a root R with children A and B, where
// A has a child C, gives R, A, C, B. A child reference that yields null is skipped, together with
// whatever was below it.
void add_subtree(const Scene& scene, GameObject& object, Json& out) {
  out.push_back(object_json(scene, object));
  for (const ObjectRef& child : object.children())
    if (GameObject* c = child.get()) add_subtree(scene, *c, out);
}

// Both dumps end here, so they share one envelope. The indent of -1 keeps the document on one
// line, and a line break inside a text is escaped by the JSON writer, so it cannot split that
// line.
std::string line(const Scene& scene, Json objects) {
  Json doc = Json::object();
  doc["scene"] = scene.name();
  doc["objects"] = std::move(objects);
  // Text the game made up could hold broken UTF-8; show it replaced rather than fail.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

Json object_json(const Scene& scene, GameObject& object) {
  Json o = Json::object();
  o["name"] = object.name();
  o["tag"] = object.tag();
  o["active"] = object.active_self();
  o["visible"] = object.active_in_hierarchy();
  const ObjectRef parent = object.parent();
  // Only the parent's name is kept, so parents that share a name look alike in the dump; a root
  // object gets null.
  o["parent"] = parent ? Json(parent->name()) : Json(nullptr);
  o["pos"] = vec3(object.position());
  o["local"] = vec3(object.local_position());
  o["scale"] = vec3(object.local_scale());
  if (const auto* group = object.get<CanvasGroup>()) o["alpha"] = number_json(group->alpha);
  // An object with both components reports the SpriteRenderer's picture; with neither, the key is
  // left out.
  if (const auto* sprite = object.get<SpriteRenderer>())
    o["picture"] = sprite->picture;
  else if (const auto* image = object.get<Image>())
    o["picture"] = image->picture;
  if (const auto* text = object.get<Text>()) o["text"] = text->text;
  const Vec2 at = screen_position(scene, object);
  o["screen"] = Json::array({number_json(at.x), number_json(at.y)});
  Json components = Json::array();
  for (const auto& c : object.components()) {
    Json entry = Json::object();
    entry["class"] = std::string(c->class_name());
    entry["fields"] = fields_json(*c);
    const auto methods = method_names(*c);
    if (!methods.empty()) entry["methods"] = methods;
    components.push_back(std::move(entry));
  }
  o["components"] = std::move(components);
  return o;
}

std::string dump_scene(const Scene& scene) {
  Json objects = Json::array();
  scene.for_each_object([&](GameObject& o) { objects.push_back(object_json(scene, o)); });
  return line(scene, std::move(objects));
}

// The root's entry still names its parent, although that parent is not among the objects listed.
std::string dump_subtree(const Scene& scene, GameObject& root) {
  Json objects = Json::array();
  add_subtree(scene, root, objects);
  return line(scene, std::move(objects));
}

}  // namespace tp::app
