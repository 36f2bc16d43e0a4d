// Handles to scene objects and their components that cannot dangle.
// An ObjectRef is an index and a generation count into the scene's object table (as
// Box2D's ids): once the object is removed the handle reads as none, and a slot reused
// for a new object has a new generation, so an old handle never finds the newcomer.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace tp {

class Scene;
class GameObject;

struct ObjectId {
  std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Scene* scene, ObjectId id) : scene_(scene), id_(id) {}

  // The object, or nullptr once it has been removed (or for an empty handle).
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }

  ObjectId id() const { return id_; }
  // The scene whose table the handle points into (nullptr for an empty handle).
  Scene* scene() const { return scene_; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.scene_ == b.scene_ && a.id_ == b.id_; }

 private:
  Scene* scene_ = nullptr;
  ObjectId id_;
};

// A component on a scene object. Components live exactly as long as their object, so
// the pointer is valid whenever the object handle still resolves.
template <typename T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(ObjectRef object, T* component) : object_(object), component_(component) {}
  // A handle to a component reads as a handle to any of its bases.
  template <typename U>
  requires std::is_convertible_v<U*, T*> ComponentRef(const ComponentRef<U>& other)
      : object_(other.object()), component_(other.get()) {}

  T* get() const { return object_ && component_ ? component_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace tp
