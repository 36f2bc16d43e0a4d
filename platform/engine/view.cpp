// Screen placement of objects, control hit tests and the draw list.
#include "platform/engine/view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace tp {

namespace {

// The outermost object with a Canvas at or above `object`.
const GameObject* canvas_root(const GameObject& object) {
  const GameObject* root = nullptr;
  // Each canvas met on the way up replaces the one before, so of two nested canvases the outer one
  // remains. A nullptr tells the callers that the object stands in the world and goes through the
  // camera.
  for (const GameObject* o = &object; o; o = o->parent().get())
    if (o->get<Canvas>()) root = o;
  return root;
}

// Only the offset from the root counts, and the root itself lands on the middle of the screen.
// With a 1920x1080 canvas on a 960x540 screen the factor is 0.5, so an object 100 to the right of
// its root appears at x = 480 + 100 * 0.5 = 530. The root must carry a Canvas, as it is
// dereferenced without a check.
Vec2 canvas_to_screen(const GameObject& root, Vec3 p, ScreenSize screen) {
  const float f = canvas_factor(*root.get<Canvas>(), screen);
  const Vec3 origin = root.position();
  return {screen.width / 2 + (p.x - origin.x) * f, screen.height / 2 + (p.y - origin.y) * f};
}

// The sign of the scale survives here: a mirrored object gets a negative size, which the draw list
// passes on and the hit tests turn positive themselves.
Vec2 ui_size(const GameObject& root, const GameObject& o, Vec2 size, ScreenSize screen) {
  const float f = canvas_factor(*root.get<Canvas>(), screen);
  const Vec3 s = o.world_scale();
  return {size.x * s.x * f, size.y * s.y * f};
}

// Canvas roots in drawing order.
std::vector<const GameObject*> canvases_in_order(const Scene& scene) {
  std::vector<const GameObject*> canvases;
  scene.for_each_root([&](const GameObject& r) {
    if (r.get<Canvas>() && r.active_self()) canvases.push_back(&r);
  });
  // The sort must be stable: canvases with the same sort_order keep their scene order, so drawing
  // and hit testing agree on which of them is on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->get<Canvas>()->sort_order < b->get<Canvas>()->sort_order;
  });
  return canvases;
}

// Visits a parent before its children, and an inactive object cuts off its whole subtree. Callers
// that overwrite their result at each match therefore end up with the last one visited, which
// within a canvas is the one drawn on top.
template <typename F>
void walk_active(const GameObject& o, F& f) {
  if (!o.active_self()) return;
  f(o);
  o.for_each_child([&](const GameObject& c) { walk_active(c, f); });
}

}  // namespace

const Canvas* canvas_of(const GameObject& object) {
  const GameObject* root = canvas_root(object);
  return root ? root->get<Canvas>() : nullptr;
}

float canvas_factor(const Canvas& canvas, ScreenSize screen) {
  // The smaller ratio wins, so the whole reference area stays visible. A 1920x1080 canvas on a
  // 2400x1080 screen has ratios 1.25 and 1; the factor is 1, which leaves 240 pixels free on
  // either side.
  return std::min(screen.width / canvas.reference_size.x, screen.height / canvas.reference_size.y);
}

Vec2 screen_position(const Scene& scene, const GameObject& object) {
  if (const GameObject* root = canvas_root(object)) return canvas_to_screen(*root, object.position(), scene.screen());
  return scene.camera().world_to_screen(object.position(), scene.screen());
}

namespace {

// The edges belong to the area: a centre at 100 with a width of 40 holds 80 to 120 inclusive. The
// absolute size keeps a mirrored object, whose size is negative, open to hits.
bool holds(Vec2 point, Vec2 centre, Vec2 size) {
  return std::abs(point.x - centre.x) <= std::abs(size.x) / 2 && std::abs(point.y - centre.y) <= std::abs(size.y) / 2;
}

// The topmost interface object at the point that takes a press (a control, or a drawn
// image that takes the pointer), in drawing order, or nullptr.
const GameObject* interface_hit(const Scene& scene, Vec2 point) {
  const GameObject* hit = nullptr;
  const ScreenSize screen = scene.screen();
  for (const GameObject* root : canvases_in_order(scene)) {
    auto test = [&](const GameObject& o) {
      const auto* button = o.get<Button>();
      const auto* image = o.get<Image>();
      // Transparency plays no part: an image faded to nothing still takes the press, while one
      // without a picture does not.
      const bool drawn = image && image->takes_pointer && !image->picture.empty();  // as build_draw_list draws it
      if (!button && !drawn) return;
      const Vec2 c = canvas_to_screen(*root, o.position(), screen);
      // An object with both a control and an image is hit inside either area, since their sizes
      // may differ.
      if ((button && holds(point, c, ui_size(*root, o, button->size, screen))) ||
          (drawn && holds(point, c, ui_size(*root, o, image->size, screen))))
        hit = &o;
    };
    walk_active(*root, test);
  }
  return hit;
}

// The control that a press on `top` at the point belongs to: its own, or else the nearest
// control above it in the tree when that control's area holds the point too (a picture
// inside a control, its icon). A panel that is part of no control belongs to none.
ObjectRef owning_control(const Scene& scene, const GameObject& top, Vec2 point) {
  // A control that was hit itself needs no second area test; interface_hit found the point inside
  // its button or its own image.
  if (top.get<Button>()) return top.ref();
  for (const GameObject* o = top.parent().get(); o; o = o->parent().get()) {
    const auto* button = o->get<Button>();
    if (!button) continue;
    const GameObject* root = canvas_root(*o);
    if (root && holds(point, canvas_to_screen(*root, o->position(), scene.screen()),
                      ui_size(*root, *o, button->size, scene.screen())))
      return o->ref();
    // The nearest control above decides alone. If its area misses the point the search ends here,
    // and a control further out is not tried.
    return {};
  }
  return {};
}

}  // namespace

std::optional<ControlArea> control_area(const Scene& scene, const GameObject& object) {
  const auto* button = object.get<Button>();
  if (!button) return std::nullopt;
  const ScreenSize screen = scene.screen();
  if (const GameObject* root = canvas_root(object)) {
    const Vec2 s = ui_size(*root, object, button->size, screen);
    // Sizes are made positive, so a caller can use them as plain extents even for a mirrored
    // control.
    return ControlArea{canvas_to_screen(*root, object.position(), screen), {std::abs(s.x), std::abs(s.y)}};
  }
  // Outside a canvas the size is in world units, so the camera's scale replaces the canvas factor:
  // a button 2 units wide at scale 1.5 with 100 pixels per unit spans 300 pixels.
  const float ppu = scene.camera().pixels_per_unit(screen);
  const Vec3 s = object.world_scale();
  return ControlArea{scene.camera().world_to_screen(object.position(), screen),
                     {std::abs(button->size.x * s.x * ppu), std::abs(button->size.y * s.y * ppu)}};
}

// The qualified name is needed: a plain holds would find this member instead of the free function.
bool ControlArea::holds(Vec2 p) const { return tp::holds(p, center, size); }

ObjectRef control_at(const Scene& scene, Vec2 point) {
  // The interface is drawn over the world: whatever of it takes the press decides.
  if (const GameObject* top = interface_hit(scene, point)) return owning_control(scene, *top, point);
  ObjectRef hit;
  const ScreenSize screen = scene.screen();
  const float ppu = scene.camera().pixels_per_unit(screen);
  for (ObjectRef r : scene.roots()) {
    // Canvas roots have already had their turn in interface_hit, which found nothing at this
    // point.
    if (r->get<Canvas>()) continue;
    auto test = [&](const GameObject& o) {
      const auto* button = o.get<Button>();
      if (!button) return;
      const Vec3 s = o.world_scale();
      if (holds(point, scene.camera().world_to_screen(o.position(), screen),
                {button->size.x * s.x * ppu, button->size.y * s.y * ppu}))
        hit = o.ref();
    };
    walk_active(*r, test);
  }
  return hit;
}

// Returns the very object that was hit, such as an icon, where control_at would go on to the
// control that owns it.
ObjectRef interface_at(const Scene& scene, Vec2 point) {
  const GameObject* top = interface_hit(scene, point);
  return top ? top->ref() : ObjectRef{};
}

ObjectRef back_control(const Scene& scene) {
  ObjectRef found;
  auto test = [&](const GameObject& o) {
    const auto* button = o.get<Button>();
    // Keeps counts as an answer too, so such a control takes the place of those found before it
    // and the key does not reach them.
    if (button && button->back != Button::Back::Ignores) found = o.ref();
  };
  // The world comes first and the canvases after it, lowest to highest, because the last match
  // wins. Swapping the two loops would let a control in the world take the key from a pop-up above
  // it.
  for (ObjectRef r : scene.roots())
    if (!r->get<Canvas>()) walk_active(*r, test);
  for (const GameObject* root : canvases_in_order(scene)) walk_active(*root, test);
  return found;
}

ObjectRef back_cover(const Scene& scene, const GameObject& control) {
  const Vec2 middle = screen_position(scene, control);
  // A press on the middle that reaches the control means nothing hides it. An icon of the control
  // lying there does not count as a cover, because control_at resolves it to its owner.
  if (control_at(scene, middle) == control.ref()) return {};
  const GameObject* top = interface_hit(scene, middle);
  if (!top) return {};  // a control of the world under another one: not a panel's doing
  // The search starts at the hit object itself and stops at the nearest tag, so a tagged panel
  // inside a larger tagged group is reported as the panel.
  for (const GameObject* o = top; o; o = o->parent().get())
    if (!o->tag().empty()) return o->ref();
  return top->ref();
}

std::vector<DrawItem> build_draw_list(const Scene& scene) {
  std::vector<DrawItem> items;
  const ScreenSize screen = scene.screen();

  // Scene sprites and world labels, far to near.
  struct Sprite {
    // Kept beside the item only for sorting, as DrawItem carries no depth.
    float z;
    DrawItem item;
  };
  std::vector<Sprite> sprites;
  scene.for_each_root([&](const GameObject& r) {
    if (r.get<Canvas>()) return;
    auto collect = [&](const GameObject& o) {
      const Vec3 scale = o.world_scale();
      const float ppu = scene.camera().pixels_per_unit(screen);
      if (const auto* s = o.get<SpriteRenderer>(); s && !s->picture.empty()) {
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.picture = &s->picture;
        item.center = scene.camera().world_to_screen(o.position(), screen);
        item.size = {s->size.x * scale.x * ppu, s->size.y * scale.y * ppu};
        item.color = s->color;
        sprites.push_back({o.position().z, item});
      }
      // An object with both a sprite and a label adds the label second at the same z, and the
      // stable sort below keeps it drawn over its own sprite.
      if (const auto* t = o.get<Text>(); t && !t->text.empty()) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = &t->text;
        item.center = scene.camera().world_to_screen(o.position(), screen);
        item.size = {t->size.x * scale.x * ppu, t->size.y * scale.y * ppu};
        item.color = t->color;
        // Letters follow the vertical scale alone, and a mirrored label still gets a positive font
        // size. A size of 0.5 units at 100 pixels per unit and scale 2 gives 100 pixels.
        item.font_pixels = t->font_size * ppu * std::abs(scale.y);
        item.align = t->align;
        sprites.push_back({o.position().z, item});
      }
    };
    walk_active(r, collect);
  });
  std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.z > b.z; });
  for (auto& s : sprites) items.push_back(s.item);

  // Interface layers.
  for (const GameObject* root : canvases_in_order(scene)) {
    const float f = canvas_factor(*root->get<Canvas>(), screen);
    // The lambda receives itself as an argument in order to recurse. The alpha goes by value, so a
    // group fades its own subtree and not its siblings; nested groups multiply, two of 0.5 giving
    // 0.25. This is why walk_active, which carries no such state, is not used here.
    auto draw = [&](auto& self, const GameObject& o, float alpha) -> void {
      if (!o.active_self()) return;
      if (const auto* g = o.get<CanvasGroup>()) alpha *= g->alpha;
      const Vec2 center = canvas_to_screen(*root, o.position(), screen);
      // What an image and a label share: placement, size and the faded colour.
      auto ui_item = [&](DrawItem::Kind kind, Vec2 size, Color color) {
        DrawItem item;
        item.kind = kind;
        item.center = center;
        item.size = ui_size(*root, o, size, screen);
        item.color = color;
        item.color.a *= alpha;
        return item;
      };
      if (const auto* img = o.get<Image>(); img && !img->picture.empty()) {
        DrawItem item = ui_item(DrawItem::Kind::Image, img->size, img->color);
        item.picture = &img->picture;
        items.push_back(item);
      }
      // The label comes after the image of the same object, so that a caption is drawn over its
      // background.
      if (const auto* txt = o.get<Text>(); txt && !txt->text.empty()) {
        DrawItem item = ui_item(DrawItem::Kind::Text, txt->size, txt->color);
        item.text = &txt->text;
        item.font_pixels = txt->font_size * f * std::abs(o.world_scale().y);
        item.align = txt->align;
        items.push_back(item);
      }
      // Children follow their parent's items and so lie on top of them, the same order in which
      // interface_hit looks for the topmost object.
      o.for_each_child([&](const GameObject& c) { self(self, c, alpha); });
    };
    draw(draw, *root, 1.0f);
  }
  return items;
}

}  // namespace tp
