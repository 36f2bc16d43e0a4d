// The scene: the table of scene objects, finding them, copying templates in, removing
// them, and the frame loop that drives every component.
//
// One frame, in this order:
//   1. first-frame steps of components active for the first time
//   2. every-frame steps of all active components (creation order)
//   3. tap handlers of tapped interface controls. A tap reaches only a live control: one
//      removed since its press gets none. Before the handler runs, the components of
//      the control and of its ancestors that have not had their first-frame step yet
//      (made in this very frame) get it, so a handler always meets its partners found.
//   4. timed routines advance, then tweens advance
//   5. delayed removals that are due
//   6. removed objects are destroyed (on_disable, on_remove, memory freed)
// Drawing follows, outside the scene (see view.h).
//
// Removal within a frame: remove() takes effect at once for everything the game can
// see. From that call on the object and its children are skipped by every find, every
// handle to them reads as none, their components get no further steps and their
// routines and tweens end. Only the memory lives on to the end of the frame, so code
// that is running inside a removed component can finish safely.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/key_focus.h"
#include "platform/engine/object_def.h"
#include "platform/engine/routine.h"
#include "platform/engine/slot_pool.h"
#include "platform/engine/tween.h"

namespace tp {

// A background scene load. The engine sets `done` once the scene is ready; it replaces
// the current scene at the start of the next frame.
struct SceneLoad {
  std::string name;
  bool done = false;
};

class Scene {
 public:
  explicit Scene(EngineServices services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The name of the scene now loaded ("MainScene").
  const std::string& name() const { return name_; }

  // ---- Objects
  // An empty object, at top level or under `parent`.
  ObjectRef create(std::string name, ObjectRef parent = {});
  // Copies a definition in: under `parent` it keeps its own local position and scale.
  ObjectRef instantiate(const ObjectDef& def, ObjectRef parent = {});
  ObjectRef instantiate(const Template& t, ObjectRef parent = {}) { return t ? instantiate(*t, parent) : ObjectRef{}; }
  // Replaces everything with the scene's roots (used by the engine on a scene change).
  void load(const SceneDef& def);
  void remove(ObjectRef object);
  void remove_after(ObjectRef object, double seconds);
  // Removes every object now and destroys them.
  void clear();

  // ---- Finding. All skip removed objects; "scene order" is depth first, roots in the
  // order they were made.
  // The first active object with this name.
  ObjectRef find(std::string_view name) const;
  // The first object with this name, inactive ones included (for wiring scenes).
  ObjectRef find_any(std::string_view name) const;
  // The first active object with this tag / all of them.
  ObjectRef find_with_tag(std::string_view tag) const;
  std::vector<ObjectRef> find_all_with_tag(std::string_view tag) const;
  // The component T on the active object of that name, or none.
  template <typename T>
  ComponentRef<T> find_component(std::string_view object_name) const {
    ObjectRef o = find(object_name);
    return o ? o->get_ref<T>() : ComponentRef<T>{};
  }
  // Visits every live object in scene order, inactive ones included.
  void for_each_object(const Callback<void(GameObject&)>& visit) const;
  std::vector<ObjectRef> roots() const;
  // Calls `visit(GameObject&)` for each live top-level object in order, without making a
  // list. NOTE: the roots must not change while it runs.
  template <typename F>
  void for_each_root(F&& visit) const {
    for (ObjectId id : roots_)
      if (GameObject* o = resolve(id)) visit(*o);
  }
  // The live object of a handle, or nullptr once it is removed. Inline: tweens and every
  // ObjectRef ask it many times a frame.
  GameObject* resolve(ObjectId id) const {
    const ObjectSlot* slot = objects_.find(id.index, id.generation);
    return slot && !slot->removed ? slot->object.get() : nullptr;
  }
  std::size_t object_count() const { return live_objects_; }

  // ---- Time, input and the services beneath
  double time() const { return time_; }
  float delta_time() const { return delta_; }
  std::uint64_t frame_number() const { return frame_; }
  // The pointer as the components read it: a press that started on a control that
  // shields the pointer (an ad, a form), or on the interface (a control, a pop-up's panel),
  // reads as no pointer at all until it is released.
  const PointerState& pointer() const { return game_pointer_; }
  // The pointer as it is, for the interface controls.
  const PointerState& raw_pointer() const { return pointer_; }
  ScreenSize screen() const { return screen_; }
  void set_input(const PointerState& pointer, ScreenSize screen);
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Tweens& tweens() { return tweens_; }
  Routines& routines() { return routines_; }
  // The game's services, for its components (the engine keeps them, never reads them).
  Services& services() const { return services_.game; }
  EventLog& events() const { return services_.events; }
  AudioOut& audio() const { return services_.audio; }

  // ---- The back key (Escape, a phone's back button)
  enum class BackAnswer {
    Closes,  // the topmost pop-up's close control takes it
    Kept,    // a form that wants an answer lies on top, or a panel hides the close control
    Leaves,  // nothing to close: a bare board or title, which the key leaves
  };
  // What a press of the back key would do now.
  BackAnswer back_answer() const;
  // Presses the back key: in the next frame's tap step the topmost control that answers
  // it (found again then) is tapped, as a finger's tap on it would be.
  void press_back() { back_pressed_ = true; }

  // ---- Keys (see key_focus.h)
  // A key press of the window, a gamepad or the runner's `key`, all through here: queued
  // for the frames to come, one a frame. The back key with nothing to close and no held car
  // to put back is not queued: it leaves the game, which the front end does.
  enum class KeyOutcome { Queued, LeavesGame };
  KeyOutcome press_key(Key key) {
    if (key == Key::Back && !keys_.stop_takes_back(*this) && back_answer() == BackAnswer::Leaves)
      return KeyOutcome::LeavesGame;
    keys_.press(key);
    return KeyOutcome::Queued;
  }
  // The board that takes keys as one focus stop (one a scene; it ends with its owner).
  void set_key_stop(KeyStop stop) { keys_.set_stop(std::move(stop)); }
  // The key the board takes this frame, and whether its cursor shows.
  std::optional<Key> stop_key() const { return keys_.stop_key(); }
  bool stop_focus_shown() const { return keys_.stop_shown(); }

  // Starts loading a scene in the background (the engine provides the loader).
  std::shared_ptr<SceneLoad> load_scene_async(const std::string& name);
  void set_scene_loader(std::function<std::shared_ptr<SceneLoad>(const std::string&)> loader) {
    loader_ = std::move(loader);
  }

  // ---- The frame loop
  void run_frame(double delta_seconds);
  // Runs the first-frame steps not yet run of the components on `object` and on its
  // ancestors, as a tap does before its handler: for whatever calls an operation of a
  // control from outside the frame (the runner's `call`, standing for a tap or a binding
  // of the scene editor).
  void start_now(GameObject& object);

 private:
  friend class GameObject;
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    // Set by remove(): the object is gone for the game, its memory lives to the frame's end.
    bool removed = false;
  };
  struct DelayedRemoval {
    ObjectRef object;
    double at;
  };

  GameObject& make_object(std::string name, ObjectRef parent);
  ObjectRef build(const std::vector<const ObjectDef*>& defs, ObjectRef parent,
                  const std::vector<Callback<void(Scene&)>>& wiring);
  void build_tree(const ObjectDef& def, ObjectRef parent, std::vector<std::pair<const ObjectDef*, ObjectRef>>& made);
  void component_attached(Component& c);
  void create_pending(std::vector<Component*>& pending);
  void activation_changed(GameObject& root, bool now_active);
  void mark_removed(GameObject& object);
  // Keeps the count of live objects with each tag: `from` lost one, `to` gained one
  // (either may be empty).
  void count_tag(std::string_view from, std::string_view to);
  bool has_tag(std::string_view tag) const {
    const auto it = tags_.find(tag);
    return it != tags_.end() && it->second > 0;
  }
  void destroy_removed();
  void run_taps();
  // Visits the live objects in scene order, skipping inactive subtrees unless asked,
  // until `f` returns true; true when it stopped early.
  template <typename F>
  bool walk(bool include_inactive, F&& f) const;
  template <typename F>
  bool visit(ObjectId id, bool include_inactive, F& f) const;
  // The first object in scene order that `match` accepts.
  template <typename Match>
  ObjectRef first_where(bool include_inactive, Match match) const;

  EngineServices services_;
  std::string name_;
  SlotPool<ObjectSlot> objects_;
  std::vector<ObjectId> roots_;
  std::vector<Component*> components_;          // creation order
  std::vector<Component*>* pending_ = nullptr;  // non-null while a tree is being built
  std::vector<ObjectId> removed_;
  std::vector<DelayedRemoval> delayed_;
  std::size_t live_objects_ = 0;
  // Live objects with each tag, inactive ones included: a search for a tag nobody has
  // (the network alert's, every frame) ends here without walking the scene.
  std::map<std::string, std::size_t, std::less<>> tags_;
  // Changes whenever an object is activated, deactivated, moved or removed (see
  // GameObject::active_in_hierarchy).
  std::uint64_t activation_epoch_ = 1;
  bool components_dirty_ = false;

  double time_ = 0;
  float delta_ = 1.0f / 60;
  std::uint64_t frame_ = 0;
  PointerState pointer_;
  PointerState game_pointer_;
  bool shielded_press_ = false;
  ScreenSize screen_;
  Camera camera_;
  ObjectRef pressed_control_;
  bool back_pressed_ = false;
  KeyFocus keys_;
  Routines routines_;
  Tweens tweens_;
  std::function<std::shared_ptr<SceneLoad>(const std::string&)> loader_;
};

template <typename F>
void GameObject::for_each_child(F&& visit) const {
  for (ObjectId id : children_)
    if (GameObject* o = scene_->resolve(id)) visit(*o);
}

}  // namespace tp
