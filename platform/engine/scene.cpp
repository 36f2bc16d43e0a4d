// The scene's object table, finds, template copies, removal and the frame loop.
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/view.h"
#include "platform/engine/visuals.h"

namespace tp {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

// ---- ObjectRef resolves through the scene's table

GameObject* ObjectRef::get() const { return scene_ ? scene_->resolve(id_) : nullptr; }

Scene::Scene(EngineServices services) : services_(std::move(services)) {}

Scene::~Scene() { clear(); }

// ---- Making objects

GameObject& Scene::make_object(std::string name, ObjectRef parent) {
  const std::uint32_t index = objects_.take();
  ObjectSlot& slot = objects_[index];
  const ObjectId id{index, objects_.generation(index)};
  slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& object = *slot.object;
  if (GameObject* p = parent.get()) {
    object.parent_ = p->id_;
    p->children_.push_back(id);
  } else {
    roots_.push_back(id);
  }
  ++live_objects_;
  return object;
}

ObjectRef Scene::create(std::string name, ObjectRef parent) { return make_object(std::move(name), parent).ref(); }

void Scene::build_tree(const ObjectDef& def, ObjectRef parent,
                       std::vector<std::pair<const ObjectDef*, ObjectRef>>& made) {
  GameObject& object = make_object(def.name, parent);
  object.tag_ = def.tag;
  count_tag({}, def.tag);
  object.active_ = def.active;
  object.local_position_ = def.position;
  object.local_scale_ = def.scale;
  made.emplace_back(&def, object.ref());
  const ObjectRef self = object.ref();
  for (const ObjectDef& child : def.children) build_tree(child, self, made);
}

// Makes every object of the trees first, then runs their setup steps in tree order, then
// `wire`, and only then the creation steps of all the new components.
ObjectRef Scene::build(const std::vector<const ObjectDef*>& defs, ObjectRef parent,
                       const std::vector<Callback<void(Scene&)>>& wiring) {
  std::vector<Component*> pending;
  std::vector<Component*>* outer = std::exchange(pending_, &pending);
  std::vector<std::pair<const ObjectDef*, ObjectRef>> made;
  for (const ObjectDef* def : defs) build_tree(*def, parent, made);
  for (auto& [d, ref] : made)
    for (const auto& setup : d->setup)
      if (GameObject* o = ref.get()) setup(*o);
  for (const auto& wire : wiring) wire(*this);
  pending_ = outer;
  create_pending(pending);
  return made.empty() ? ObjectRef{} : made.front().second;
}

ObjectRef Scene::instantiate(const ObjectDef& def, ObjectRef parent) { return build({&def}, parent, {}); }

void Scene::load(const SceneDef& def) {
  clear();
  name_ = def.name;
  std::vector<const ObjectDef*> roots;
  for (const ObjectDef& root : def.roots) roots.push_back(&root);
  build(roots, {}, def.wiring);
}

// ---- Lifecycle

void Scene::component_attached(Component& c) {
  components_.push_back(&c);
  if (pending_) {
    pending_->push_back(&c);
    return;
  }
  std::vector<Component*> one{&c};
  create_pending(one);
}

void Scene::create_pending(std::vector<Component*>& pending) {
  for (Component* c : pending) {
    GameObject& o = *c->object_;
    if (o.removed_ || !o.active_in_hierarchy()) continue;  // created when first active
    if (!c->created_) {
      c->created_ = true;
      c->on_create();
    }
    if (!c->enabled_ && !o.removed_ && o.active_in_hierarchy()) {
      c->enabled_ = true;
      c->on_enable();
    }
  }
}

void Scene::activation_changed(GameObject& root, bool now_active) {
  // Children that are inactive themselves keep their state; the root changed just now.
  auto walk = [&](auto& self, GameObject& o, bool is_root) -> void {
    if (!is_root && !o.active_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      if (now_active) {
        if (!o.active_in_hierarchy()) return;  // a step deactivated it again
        if (!c->created_) {
          c->created_ = true;
          c->on_create();
        }
        if (!c->enabled_ && o.active_in_hierarchy()) {
          c->enabled_ = true;
          c->on_enable();
        }
      } else if (c->enabled_) {
        c->enabled_ = false;
        routines_.stop_owned_by(c);
        c->on_disable();
      }
    }
    const std::vector<ObjectId> children = o.children_;
    for (ObjectId id : children)
      if (GameObject* child = resolve(id)) self(self, *child, false);
  };
  walk(walk, root, true);
}

// ---- Removal

void Scene::mark_removed(GameObject& object) {
  if (object.removed_) return;
  object.removed_ = true;
  objects_[object.id_.index].removed = true;
  --live_objects_;
  ++activation_epoch_;
  count_tag(object.tag_, {});
  for (ObjectId id : object.children_)
    if (GameObject* child = resolve(id)) mark_removed(*child);
}

void Scene::count_tag(std::string_view from, std::string_view to) {
  if (from == to) return;
  if (!from.empty())
    if (auto it = tags_.find(from); it != tags_.end() && --it->second == 0) tags_.erase(it);
  if (!to.empty()) {
    auto it = tags_.find(to);
    if (it == tags_.end()) it = tags_.emplace(std::string(to), 0).first;
    ++it->second;
  }
}

void Scene::remove(ObjectRef ref) {
  GameObject* object = ref.get();
  if (!object) return;
  mark_removed(*object);
  removed_.push_back(object->id_);
}

void Scene::remove_after(ObjectRef ref, double seconds) {
  if (ref) delayed_.push_back({ref, time_ + seconds});
}

void Scene::destroy_removed() {
  while (!removed_.empty()) {
    std::vector<ObjectId> batch = std::move(removed_);
    removed_.clear();
    std::vector<GameObject*> doomed;
    // The memory of a removed object, while it lasts (resolve already reads it as gone).
    auto doomed_object = [this](ObjectId id) -> GameObject* {
      const ObjectSlot* slot = objects_.find(id.index, id.generation);
      return slot ? slot->object.get() : nullptr;
    };
    auto collect = [&](auto& self, ObjectId id) -> void {
      GameObject* o = doomed_object(id);
      // A child removed before its parent in the same frame is listed twice: once alone,
      // once under the parent. It must be destroyed once.
      if (!o || std::find(doomed.begin(), doomed.end(), o) != doomed.end()) return;
      doomed.push_back(o);
      for (ObjectId c : o->children_) self(self, c);
    };
    for (ObjectId id : batch) collect(collect, id);
    for (GameObject* o : doomed) {
      for (auto& c : o->components_) {
        if (c->enabled_) {
          c->enabled_ = false;
          routines_.stop_owned_by(c.get());
          c->on_disable();
        }
        c->on_remove();
      }
    }
    for (ObjectId id : batch) {
      GameObject* o = doomed_object(id);
      if (!o) continue;
      if (GameObject* parent = doomed_object(o->parent_))
        std::erase(parent->children_, id);
      else
        std::erase(roots_, id);
    }
    std::erase_if(components_, [](Component* c) { return c->object_->removed_; });
    for (GameObject* o : doomed) {
      const std::uint32_t index = o->id_.index;
      objects_[index] = ObjectSlot{};
      objects_.give_back(index);
    }
  }
}

void Scene::clear() {
  // A removal step may make new objects (a last pop-up, a mark); they go too, in a few
  // rounds at most, so that a step that always makes another cannot hold the change up.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    for (ObjectId id : std::vector<ObjectId>(roots_))
      if (GameObject* o = resolve(id)) {
        mark_removed(*o);
        removed_.push_back(id);
      }
    destroy_removed();
    std::erase_if(roots_, [this](ObjectId id) { return resolve(id) == nullptr; });
  }
  routines_.clear();
  tweens_.clear();
  delayed_.clear();
  keys_.scene_cleared();
  pressed_control_ = {};
  roots_.clear();
}

// ---- Finding

template <typename F>
bool Scene::visit(ObjectId id, bool include_inactive, F& f) const {
  GameObject* o = resolve(id);
  if (!o) return false;
  if (!include_inactive && !o->active_) return false;  // its whole subtree is inactive
  if (f(*o)) return true;
  for (ObjectId c : o->children_)
    if (visit(c, include_inactive, f)) return true;
  return false;
}

template <typename F>
bool Scene::walk(bool include_inactive, F&& f) const {
  // Walks the ids in place: the network watcher finds by tag every frame, and a frame of a
  // settled scene allocates nothing.
  for (ObjectId id : roots_)
    if (visit(id, include_inactive, f)) return true;
  return false;
}

template <typename Match>
ObjectRef Scene::first_where(bool include_inactive, Match match) const {
  ObjectRef found;
  walk(include_inactive, [&](GameObject& o) {
    if (!match(o)) return false;
    found = o.ref();
    return true;
  });
  return found;
}

std::vector<ObjectRef> Scene::roots() const {
  std::vector<ObjectRef> out;
  out.reserve(roots_.size());
  for (ObjectId id : roots_)
    if (GameObject* o = resolve(id)) out.push_back(o->ref());
  return out;
}

ObjectRef Scene::find(std::string_view name) const {
  return first_where(false, [&](const GameObject& o) { return o.name() == name; });
}

ObjectRef Scene::find_any(std::string_view name) const {
  return first_where(true, [&](const GameObject& o) { return o.name() == name; });
}

ObjectRef Scene::find_with_tag(std::string_view tag) const {
  if (!tag.empty() && !has_tag(tag)) return {};
  return first_where(false, [&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<ObjectRef> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  if (!tag.empty() && !has_tag(tag)) return out;
  walk(false, [&](GameObject& o) {
    if (o.tag() == tag) out.push_back(o.ref());
    return false;
  });
  return out;
}

void Scene::for_each_object(const Callback<void(GameObject&)>& fn) const {
  walk(true, [&](GameObject& o) {
    fn(o);
    return false;
  });
}

// ---- Loading

std::shared_ptr<SceneLoad> Scene::load_scene_async(const std::string& name) {
  if (loader_) return loader_(name);
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  return load;
}

// ---- The frame

void Scene::set_input(const PointerState& pointer, ScreenSize screen) {
  pointer_ = pointer;
  screen_ = screen;
  if (pointer.went_down) {
    // Whatever of the interface lies there (a control, a pop-up's panel) takes the press;
    // so does a control in the world that shields the pointer.
    shielded_press_ = static_cast<bool>(interface_at(*this, pointer.position));
    if (!shielded_press_) {
      const ObjectRef control = control_at(*this, pointer.position);
      const Button* button = control ? control->get<Button>() : nullptr;
      shielded_press_ = button && button->shields_pointer;
    }
  }
  game_pointer_ = shielded_press_ ? PointerState{pointer.position, false, false, false} : pointer;
  if (!pointer.held) shielded_press_ = false;  // released (or never down): the next press decides anew
  if (keys_.begin_frame(*this, pointer) && back_answer() == BackAnswer::Closes) press_back();
}

void Scene::start_now(GameObject& control) {
  for (GameObject* o = &control; o && !o->removed_; o = o->parent().get())
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->started_ || !c->enabled_ || o->removed_ || !o->active_in_hierarchy()) continue;
      c->started_ = true;
      c->on_first_frame();
    }
}

Scene::BackAnswer Scene::back_answer() const {
  const ObjectRef control = back_control(*this);
  if (!control) return BackAnswer::Leaves;
  if (control->get<Button>()->back != Button::Back::Taps || back_cover(*this, *control)) return BackAnswer::Kept;
  return BackAnswer::Closes;
}

void Scene::run_taps() {
  if (std::exchange(back_pressed_, false)) {
    ObjectRef control = back_control(*this);
    if (control && back_cover(*this, *control)) control = {};  // hidden: no finger reaches it
    if (control) start_now(*control);                          // as for a tap: its first-frame step comes first
    if (auto* button = control ? control->get<Button>() : nullptr;
        button && button->back == Button::Back::Taps && button->on_tap) {
      auto handler = button->on_tap;  // the handler removes its own pop-up
      handler();
    }
  }
  if (ObjectRef focused = keys_.take_tap()) {
    start_now(*focused);  // as for a tap: its first-frame step comes first
    if (auto* button = focused ? focused->get<Button>() : nullptr; button && button->on_tap) {
      auto handler = button->on_tap;  // the handler may remove its own button
      handler();
    }
  }
  if (pointer_.went_down) pressed_control_ = control_at(*this, pointer_.position);
  if (!pointer_.went_up) return;
  // The handle reads as none once the control is removed: a control whose pop-up closed
  // between the press and the release (or earlier in this frame) is never tapped.
  const ObjectRef pressed = std::exchange(pressed_control_, {});
  if (!pressed || control_at(*this, pointer_.position) != pressed) return;
  // A control made in this frame (or pressed and released within it) has not had its
  // first-frame step, where the handler's component finds its partners: it comes first.
  start_now(*pressed);
  if (!pressed) return;  // that step removed it
  if (auto* button = pressed->get<Button>(); button && button->on_tap) {
    auto handler = button->on_tap;  // the handler may remove its own button
    handler();
  }
}

void Scene::run_frame(double delta_seconds) {
  delta_ = static_cast<float>(delta_seconds);
  routines_.set_clock(time_, frame_);
  tweens_.set_clock(time_);

  const std::size_t existing = components_.size();
  for (std::size_t i = 0; i < existing && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ || !c->enabled_ || c->object_->removed_ || !c->object_->active_in_hierarchy()) continue;
    c->started_ = true;
    c->on_first_frame();
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->started_ || !c->enabled_ || c->object_->removed_ || !c->object_->active_in_hierarchy()) continue;
    c->on_frame();
  }
  run_taps();
  routines_.advance(time_, frame_);
  tweens_.advance(time_);

  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    if (time_ + kTimeEpsilon >= delayed_[i].at) {
      ObjectRef due = delayed_[i].object;
      delayed_[i].object = {};
      remove(due);
    }
  }
  std::erase_if(delayed_, [](const DelayedRemoval& d) { return !d.object; });
  destroy_removed();
  keys_.end_frame(*this);

  time_ += delta_seconds;
  ++frame_;
}

}  // namespace tp
