// Collider bounds and the point query.
#include "platform/engine/physics2d.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace tp {

Bounds2D bounds_of(const BoxCollider2D& collider) {
  const GameObject& o = collider.object();
  const Vec3 s = o.world_scale();
  const Vec3 p = o.position();
  // The offset keeps the sign of the scale, so a mirrored object mirrors its offset. The extents
  // drop it, as contains() needs them non-negative: size 2 at scale -3 gives 3.
  return {{p.x + collider.offset.x * s.x, p.y + collider.offset.y * s.y},
          {std::abs(collider.size.x * s.x) / 2, std::abs(collider.size.y * s.y) / 2}};
}

ObjectRef point_query(const Scene& scene, Vec2 world_point) {
  ObjectRef hit;
  scene.for_each_object([&](GameObject& o) {
    // The walk can't stop early and also visits inactive objects, hence both checks.
    if (hit || !o.active_in_hierarchy()) return;
    if (const auto* c = o.get<BoxCollider2D>(); c && bounds_of(*c).contains(world_point)) hit = o.ref();
  });
  return hit;
}

}  // namespace tp
