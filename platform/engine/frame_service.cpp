// The overlay over one scene.
#include "platform/engine/frame_service.h"

#include "platform/engine/scene.h"

namespace tp {

// Builds label definitions for service views and passes overlay calls straight on to a scene held
// by reference, which must outlive the overlay.
ObjectDef overlay_label(std::string name, Vec3 at, std::string words, float font_size, Vec2 size, Color color,
                        TextAlign align) {
  // Captures by value, since the definition outlives this call and its parameters.
  return ObjectDef(std::move(name)).at(at).add<Text>([=](Text& t) {
    t.text = words;
    t.font_size = font_size;
    t.size = size;
    t.color = color;
    t.align = align;
  });
}

ScreenSize SceneOverlay::screen() const { return scene_.screen(); }

ObjectRef SceneOverlay::show(const ObjectDef& def) { return scene_.instantiate(def); }

void SceneOverlay::hide(ObjectRef view) {
  if (view) scene_.remove(view);
}

}  // namespace tp
