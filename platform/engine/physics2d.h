// 2D queries: box colliders on objects, a point query, and a collider's axis-aligned
// bounds. Bounds follow the object's world position and scale.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace tp {

class Scene;

class BoxCollider2D : public Component {
  TP_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};  // world units at scale 1
  Vec2 offset;      // from the object's position, at scale 1
};

struct Bounds2D {
  Vec2 center;
  Vec2 extents;  // half the size
  bool contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
};

Bounds2D bounds_of(const BoxCollider2D& collider);
// The first active collider (in scene order) whose bounds hold the world point, or none.
ObjectRef point_query(const Scene& scene, Vec2 world_point);

}  // namespace tp
