// A scene object: name, optional tag, activation, parent and children, placement, and the
// components it carries. Objects are owned by their Scene; game code holds ObjectRefs.
//
// Placement has no rotation: world position = parent's world position + parent's world
// scale × local position, and world scale = parent's world scale × local scale. Objects
// under an interface canvas are placed in the canvas's reference pixels instead of world
// units (see view.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace tp {

class GameObject {
 public:
  GameObject(Scene& scene, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);

  ObjectRef ref() const { return {scene_, id_}; }
  Scene& scene() const { return *scene_; }
  // True from the moment it is removed; a removed object is invisible to every find.
  bool removed() const { return removed_; }

  // Activation. An object is active in the hierarchy when it and all its ancestors are
  // active; only then do its components get their steps.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);

  // Hierarchy.
  ObjectRef parent() const;
  std::vector<ObjectRef> children() const;
  // Calls `visit(GameObject&)` for each live child in order, without making a list (the
  // draw list walks every object every frame). Defined in scene.h. NOTE: the children
  // must not change while it runs.
  template <typename F>
  void for_each_child(F&& visit) const;
  // A child by name, inactive children included; "a/b" walks down several levels.
  ObjectRef find_child(std::string_view path) const;
  // Moves the object under `parent` (or to top level), keeping its local placement.
  void set_parent(ObjectRef parent);

  // Placement.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  // Inline for a top-level object (every tween frame writes one), else through the parents.
  Vec3 position() const { return has_parent() ? position_under_parent() : local_position_; }
  void set_position(Vec3 world) {
    if (has_parent())
      set_position_under_parent(world);
    else
      local_position_ = world;
  }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }
  Vec3 world_scale() const;

  // Components.
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }
  // The first component of type T (or derived from it), or nullptr.
  template <typename T>
  T* get() const {
    for (const auto& c : components_) {
      if constexpr (std::is_final_v<T>) {
        // A final class has no subclass: its registered name tells it, without a failed
        // dynamic_cast for every other component (the draw list asks every object for
        // its pictures and labels every frame).
        if (c->class_name() == T::kClassName) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  template <typename T>
  ComponentRef<T> get_ref() const {
    return {ref(), get<T>()};
  }
  template <typename T>
  T& get_or_add() {
    if (T* t = get<T>()) return *t;
    return add<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> component);
  bool has_parent() const { return parent_ != ObjectId{}; }
  Vec3 position_under_parent() const;
  void set_position_under_parent(Vec3 world);

  Scene* scene_;
  ObjectId id_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool removed_ = false;
  // active_in_hierarchy() as last worked out, good while the scene's activation count
  // is still `active_epoch_` (any activation, move or removal anywhere changes it).
  mutable std::uint64_t active_epoch_ = 0;
  mutable bool active_cached_ = false;
  ObjectId parent_;
  std::vector<ObjectId> children_;
  Vec3 local_position_;
  Vec3 local_scale_{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tp
