// Definitions of object trees: what the scene editor would store. A scene is a list of
// root definitions; a template (prefab) is one definition copied into the scene on
// demand. Definitions are plain values built with a few chained calls:
//
//   ObjectDef("piece_01").at({-2, 1.5f, 0}).scaled({2, 2, 1})
//       .add<SpriteRenderer>([](SpriteRenderer& s) { s.size = {1, 0.5f}; })
//       .add<BoxCollider2D>();
//
// When a definition is copied in, every object of the tree is made first, then the setup
// steps run in tree order (so a step may look up any object of the tree or the scene by
// name), and only then do the new components get their creation step.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/callback.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace tp {

struct ObjectDef {
  using Setup = Callback<void(GameObject&)>;

  ObjectDef() = default;
  explicit ObjectDef(std::string object_name) : name(std::move(object_name)) {}

  std::string name;
  std::string tag;
  bool active = true;
  Vec3 position;  // local position (world position for a top-level copy)
  Vec3 scale{1, 1, 1};
  std::vector<Setup> setup;
  std::vector<ObjectDef> children;

  ObjectDef& at(Vec3 p) {
    position = p;
    return *this;
  }
  ObjectDef& scaled(Vec3 s) {
    scale = s;
    return *this;
  }
  ObjectDef& tagged(std::string t) {
    tag = std::move(t);
    return *this;
  }
  ObjectDef& inactive() {
    active = false;
    return *this;
  }
  ObjectDef& child(ObjectDef c) {
    children.push_back(std::move(c));
    return *this;
  }
  ObjectDef& with(Setup s) {
    setup.push_back(std::move(s));
    return *this;
  }

  // Adds a component and sets its editor fields: `init` is called with the new component.
  // It is kept as it is, inside the one setup step, not wrapped once more.
  template <typename T, typename Init = std::nullptr_t>
  ObjectDef& add(Init init = {}) {
    if constexpr (std::is_null_pointer_v<Init>)
      setup.push_back([](GameObject& o) { o.add<T>(); });
    else
      setup.push_back([init = std::move(init)](GameObject& o) { init(o.add<T>()); });
    return *this;
  }
};

// A template as components hold it: shared, read-only.
using Template = std::shared_ptr<const ObjectDef>;
inline Template make_template(ObjectDef def) { return std::make_shared<const ObjectDef>(std::move(def)); }

// A whole scene: its roots, plus steps that wire references across roots (the scene
// editor's object fields), run after every root exists and before any creation step.
struct SceneDef {
  std::string name;
  std::vector<ObjectDef> roots;
  std::vector<Callback<void(Scene&)>> wiring;
};

}  // namespace tp
