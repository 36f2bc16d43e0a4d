// The base of every behaviour component, and the one lifecycle they all follow.
//
// Lifecycle of a component, in the order the scene calls it:
//   on_create       when its object is made or copied in (deferred, for an object that
//                   starts inactive, until it is first active in the hierarchy)
//   on_enable       right after on_create, and whenever its object becomes active again
//   on_first_frame  once, at the start of the first frame in which it is active
//   on_frame        every frame while it is active, after every first-frame step
//   on_disable      when its object stops being active in the hierarchy, or is removed
//   on_remove       when its object is removed (at the end of that frame)
// A component created during a frame gets its first frame in the next one.
#pragma once

#include <string_view>

#include "platform/engine/inspector.h"
#include "platform/engine/object_ref.h"

namespace tp {

class GameObject;
class Scene;
struct Services;
class Routine;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name as the game and the runner know it ("MainPuzzle").
  virtual std::string_view class_name() const = 0;

  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_first_frame() {}
  virtual void on_frame() {}
  virtual void on_disable() {}
  virtual void on_remove() {}

  // Data fields and operations for the runner; see Inspector.
  virtual void inspect(Inspector&) {}

  GameObject& object() const { return *object_; }
  ObjectRef self() const;
  Scene& scene() const;
  Services& services() const;
  // Seconds of game time this frame took.
  float frame_time() const;

  // Whether its first-frame step has run (a pop-up that pauses the board on its first
  // frame is not yet pausing before that).
  bool started() const { return started_; }

  // Starts a timed routine owned by this component: it runs at once up to its first
  // wait and ends when the object is removed or deactivated.
  void start_routine(Routine routine);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool created_ = false;
  bool enabled_ = false;  // on_enable called and not yet disabled
  bool started_ = false;  // on_first_frame called
};

}  // namespace tp

// Declares the component's class name; put it first in the class body. The name is what
// the runner's selectors, its dump and the scene files know the component by.
#define TP_COMPONENT(Name) TP_COMPONENT_NAMED(Name, #Name)

// The same for a class whose registered name differs from its C++ name: the scenes'
// scripts and saved dumps keep the registered name whatever the class is called.
#define TP_COMPONENT_NAMED(Type, registered)                          \
 public:                                                              \
  static constexpr std::string_view kClassName = registered;          \
  std::string_view class_name() const override { return kClassName; } \
                                                                      \
 private:
