// Scene objects: activation, hierarchy and placement.
#include "platform/engine/game_object.h"

#include "platform/engine/scene.h"

namespace tp {

// Keeps a scene object's place in the tree, its activation and its placement in step with the
// scene that owns it. Links to parent and children are ids resolved through the scene on use, so
// one that no longer resolves is skipped. Changes to activation or parent raise the scene's shared
// epoch, which makes cached activity answers stale, and the scene hears of it when this object's
// effective state flips.
GameObject::GameObject(Scene& scene, ObjectId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Every component asks this every frame: the answer is kept until something in the
// scene is activated, moved or removed, and a child builds on its parent's kept answer.
bool GameObject::active_in_hierarchy() const {
  const std::uint64_t epoch = scene_->activation_epoch_;
  if (active_epoch_ == epoch) return active_cached_;
  bool active = active_ && !removed_;
  // An inactive or removed object needs no walk upwards; one whose parent does not resolve stands
  // on its own flag.
  if (active)
    if (const GameObject* p = scene_->resolve(parent_)) active = p->active_in_hierarchy();
  active_epoch_ = epoch;
  active_cached_ = active;
  return active;
}

void GameObject::set_tag(std::string tag) {
  // Runs before the assignment because the count needs both the old tag and the new one.
  if (!removed_) scene_->count_tag(tag_, tag);
  tag_ = std::move(tag);
}

void GameObject::set_active(bool active) {
  if (active_ == active) return;
  const bool was = active_in_hierarchy();
  active_ = active;
  // Without this step the next query would return the answer just cached for `was`. Under an
  // inactive parent both answers are false, so the scene is not told.
  ++scene_->activation_epoch_;
  const bool now = active_in_hierarchy();
  if (was != now) scene_->activation_changed(*this, now);
}

ObjectRef GameObject::parent() const { return scene_->resolve(parent_) ? ObjectRef{scene_, parent_} : ObjectRef{}; }

std::vector<ObjectRef> GameObject::children() const {
  std::vector<ObjectRef> out;
  for (ObjectId c : children_)
    if (scene_->resolve(c)) out.emplace_back(scene_, c);
  return out;
}

ObjectRef GameObject::find_child(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (ObjectId c : children_) {
    GameObject* child = scene_->resolve(c);
    if (!child || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child->ref();
    // A miss goes on to the next sibling: for "a/b" with two children named "a", the second is
    // searched when the first has no "b".
    if (ObjectRef deeper = child->find_child(path.substr(slash + 1))) return deeper;
  }
  return {};
}

void GameObject::set_parent(ObjectRef parent) {
  if (GameObject* old = scene_->resolve(parent_))
    std::erase(old->children_, id_);
  else
    std::erase(scene_->roots_, id_);
  // Must be read before parent_ changes, so that it still answers for the old ancestors.
  const bool was = active_in_hierarchy();
  if (GameObject* p = parent.get()) {
    parent_ = p->id_;
    p->children_.push_back(id_);
  } else {
    parent_ = {};
    scene_->roots_.push_back(id_);
  }
  ++scene_->activation_epoch_;
  const bool now = active_in_hierarchy();
  if (was != now) scene_->activation_changed(*this, now);
}

Vec3 GameObject::world_scale() const {
  Vec3 s = local_scale_;
  for (const GameObject* p = scene_->resolve(parent_); p; p = p->scene_->resolve(p->parent_))
    s = s.scaled(p->local_scale_);
  return s;
}

Vec3 GameObject::position_under_parent() const {
  const GameObject* p = scene_->resolve(parent_);
  if (!p) return local_position_;
  // A parent at x = 10 with world scale 2 puts local x = 3 at 10 + 3 × 2 = 16.
  return p->position() + local_position_.scaled(p->world_scale());
}

void GameObject::set_position_under_parent(Vec3 world) {
  const GameObject* p = scene_->resolve(parent_);
  if (!p) {
    local_position_ = world;
    return;
  }
  const Vec3 origin = p->position();
  const Vec3 s = p->world_scale();
  // A flat parent (scale 0 on an axis) cannot place its children on that axis.
  auto solve = [](float w, float o, float scale, float keep) { return scale != 0 ? (w - o) / scale : keep; };
  // Inverts position_under_parent(): world x = 16 gives (16 - 10) / 2 = 3, while an axis of scale
  // 0 keeps its local value.
  local_position_ = {solve(world.x, origin.x, s.x, local_position_.x), solve(world.y, origin.y, s.y, local_position_.y),
                     solve(world.z, origin.z, s.z, local_position_.z)};
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  // Comes last, so the scene meets a component that already knows its object and is in the list.
  scene_->component_attached(c);
}

}  // namespace tp
