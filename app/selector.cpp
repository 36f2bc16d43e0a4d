// Matching selectors to scene objects.
#include "app/selector.h"

#include "app/inspect_json.h"

namespace tp::app {

// Resolves a selector in two stages, first the name, tag or component class, then the optional
// field filter; selected_components serves both, showing whether the class is present and which
// components the filter may read.
std::vector<Component*> selected_components(GameObject& object, const script::Selector& selector) {
  std::vector<Component*> out;
  for (const auto& c : object.components())
    if (selector.kind != script::Selector::Kind::Component || c->class_name() == selector.key) out.push_back(c.get());
  return out;
}

namespace {

bool matches(GameObject& o, const script::Selector& s) {
  switch (s.kind) {
    case script::Selector::Kind::Name:
      if (o.name() != s.key) return false;
      break;
    case script::Selector::Kind::Tag:
      if (o.tag() != s.key) return false;
      break;
    case script::Selector::Kind::Component:
      if (selected_components(o, s).empty()) return false;
      break;
  }
  if (!s.filter) return true;
  // One component whose field matches is enough, and those without the field are passed over. A
  // name or tag selector tries the object's components of every class.
  for (Component* c : selected_components(o, s))
    if (auto field = field_json(*c, s.filter->field); field && field_matches(*field, s.filter->value)) return true;
  return false;
}

}  // namespace

ObjectRef select_object(const Scene& scene, const script::Selector& selector) {
  ObjectRef found;
  scene.for_each_object([&](GameObject& o) {
    // Testing found first keeps the earliest match; later objects are still visited but not
    // matched. With no match the result stays an empty ref.
    if (!found && o.active_in_hierarchy() && matches(o, selector)) found = o.ref();
  });
  return found;
}

}  // namespace tp::app
