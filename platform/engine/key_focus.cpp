// The keys' focus: its stops, the routing of a key press and the focus ring.
#include "platform/engine/key_focus.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"

namespace tp {
namespace {

constexpr int kRingSortOrder = 1000;   // over every other layer, the notices' included
constexpr float kRingThickness = 12;   // reference pixels
constexpr float kRingCorner = 24;      // the corners' size: twice the thickness, as drawn
constexpr float kRingMargin = 4;       // between the control's area and the ring
constexpr float kSameRow = 0.06f;      // of the screen height: controls this close in height share a row
constexpr const char* kRingName = "KeyFocus";

bool tappable(const Scene& scene, const GameObject& o) {
  const auto* button = o.get<Button>();
  if (!button || !button->on_tap || !o.active_in_hierarchy()) return false;
  const auto area = control_area(scene, o);
  return area && control_at(scene, area->center) == o.ref();
}

// Reading order: rows from the top, each left to right.
void sort_reading_order(const Scene& scene, std::vector<ObjectRef>& controls) {
  auto at = [&](const ObjectRef& o) { return control_area(scene, *o)->center; };
  std::stable_sort(controls.begin(), controls.end(), [&](const ObjectRef& a, const ObjectRef& b) {
    return at(a).y > at(b).y;
  });
  const float row = kSameRow * scene.screen().height;
  for (std::size_t first = 0; first < controls.size();) {
    std::size_t end = first + 1;
    while (end < controls.size() && at(controls[first]).y - at(controls[end]).y <= row) ++end;
    std::stable_sort(controls.begin() + static_cast<std::ptrdiff_t>(first),
                     controls.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](const ObjectRef& a, const ObjectRef& b) { return at(a).x < at(b).x; });
    first = end;
  }
}

// The pop-up a control belongs to: its nearest tagged ancestor (itself included).
ObjectRef popup_of(const GameObject& control) {
  for (const GameObject* o = &control; o; o = o->parent().get())
    if (!o->tag().empty()) return o->ref();
  return {};
}

bool inside(const GameObject& o, const ObjectRef& root) {
  for (const GameObject* p = &o; p; p = p->parent().get())
    if (p->ref() == root) return true;
  return false;
}

}  // namespace

bool KeyFocus::stop_available(const Scene& scene) const {
  if (!stop_.owner || !stop_.owner->active_in_hierarchy() || !stop_.open || !stop_.open()) return false;
  const Vec2 middle = scene.camera().world_to_screen({stop_.middle().x, stop_.middle().y, 0}, scene.screen());
  return !interface_at(scene, middle);
}

bool KeyFocus::stop_takes_back(const Scene& scene) const {
  return stop_available(scene) && stop_.holding && stop_.holding();
}

KeyFocus::Stops KeyFocus::stops(const Scene& scene) const {
  Stops out;
  out.board = stop_available(scene);
  scene.for_each_object([&](GameObject& o) {
    if (tappable(scene, o)) out.controls.push_back(o.ref());
  });
  sort_reading_order(scene, out.controls);
  return out;
}

bool KeyFocus::board_busy(const Stops& stops) const {
  return on_stop_ && !stops.board && stop_.owner && stop_.owner->active_in_hierarchy();
}

std::optional<std::size_t> KeyFocus::index_in(const Stops& stops) const {
  if (on_stop_) return stops.board ? std::optional<std::size_t>{0} : std::nullopt;
  const auto it = std::find(stops.controls.begin(), stops.controls.end(), control_);
  if (!control_ || it == stops.controls.end()) return std::nullopt;
  return static_cast<std::size_t>(it - stops.controls.begin()) + (stops.board ? 1 : 0);
}

void KeyFocus::focus_at(const Stops& stops, std::size_t index) {
  on_stop_ = stops.board && index == 0;
  control_ = on_stop_ || stops.count() == 0 ? ObjectRef{} : stops.controls[index - (stops.board ? 1 : 0)];
}

void KeyFocus::focus_first(const Scene& scene, const Stops& stops) {
  back_seen_ = back_control(scene);
  const ObjectRef popup = back_seen_ ? popup_of(*back_seen_) : ObjectRef{};
  if (popup)
    for (std::size_t i = 0; i < stops.controls.size(); ++i)
      if (inside(*stops.controls[i], popup)) return focus_at(stops, i + (stops.board ? 1 : 0));
  focus_at(stops, 0);
}

bool KeyFocus::begin_frame(const Scene& scene, const PointerState& pointer) {
  stop_key_.reset();
  tap_ = {};
  // The mouse or a finger takes over: the cursor and the ring go until the next key.
  if (pointer.went_down || (last_pointer_ && *last_pointer_ != pointer.position)) shown_ = false;
  last_pointer_ = pointer.position;
  if (queue_.empty()) return false;
  const Key key = queue_.front();
  queue_.pop_front();

  if (key == Key::Back) {
    if (!stop_takes_back(scene)) return true;
    stop_key_ = Key::Back;
    return false;
  }
  const Stops now = stops(scene);
  if (shown_ && board_busy(now)) {
    // The board is closed for a moment (a clear, a mark over it): the arrows and Enter
    // wait for it; Tab still goes on to the controls.
    if (!now.controls.empty() && (key == Key::Next || key == Key::Previous))
      focus_at(now, key == Key::Next ? 0 : now.controls.size() - 1);
    return false;
  }
  if (now.count() == 0) return false;
  const std::optional<std::size_t> at = index_in(now);
  if (!shown_ || !at) {
    // The first press only shows where the focus stands (or starts it afresh).
    shown_ = true;
    if (!at) focus_first(scene, now);
    return false;
  }
  const std::size_t n = now.count();
  auto step = [&](int by) {
    if (on_stop_ && stop_.holding && stop_.holding()) stop_key_ = Key::Back;  // a held car goes back first
    focus_at(now, (*at + (by > 0 ? 1 : n - 1)) % n);
    back_seen_ = back_control(scene);
  };
  switch (key) {
    case Key::Next: step(1); break;
    case Key::Previous: step(-1); break;
    case Key::Confirm:
      if (on_stop_)
        stop_key_ = key;
      else
        tap_ = control_;
      break;
    default:  // an arrow
      if (on_stop_)
        stop_key_ = key;
      else
        step(key == Key::Right || key == Key::Down ? 1 : -1);
      break;
  }
  return false;
}

void KeyFocus::end_frame(Scene& scene) {
  if (shown_) {
    const Stops now = stops(scene);
    // A pop-up opened or closed, or the focused control went: the focus starts again. The
    // board closed for a moment keeps it.
    if (now.count() > 0 && (back_control(scene) != back_seen_ || (!index_in(now) && !board_busy(now))))
      focus_first(scene, now);
  }
  place_ring(scene);
}

void KeyFocus::scene_cleared() {
  stop_ = {};
  on_stop_ = false;
  control_ = {};
  back_seen_ = {};
  tap_ = {};
  ring_ = {};
  stop_key_.reset();
}

// Four sides and four rounded corners around the control's area: one stretched picture would
// thicken the ring's sides on a wide control.
void KeyFocus::place_ring(Scene& scene) {
  const bool visible = shown_ && !on_stop_ && control_;
  if (!visible) {
    if (ring_) ring_->set_active(false);
    return;
  }
  if (!ring_) {
    ring_ = scene.create(kRingName);
    ring_->add<Canvas>().sort_order = kRingSortOrder;
    ring_->add<FocusRing>();
    const std::array<const char*, 8> parts{"ui/focus_bar_h",     "ui/focus_bar_h",     "ui/focus_bar_v",
                                           "ui/focus_bar_v",     "ui/focus_corner_tl", "ui/focus_corner_tr",
                                           "ui/focus_corner_bl", "ui/focus_corner_br"};
    for (const char* picture : parts) {
      ObjectRef part = scene.create("FocusRingPart", ring_);
      auto& image = part->add<Image>();
      image.picture = picture;
      image.takes_pointer = false;
    }
  }
  ring_->set_active(true);
  ring_->get<FocusRing>()->focused = control_;
  const auto area = control_area(scene, *control_);
  const float f = canvas_factor(*ring_->get<Canvas>(), scene.screen());
  const Vec2 c{(area->center.x - scene.screen().width / 2) / f, (area->center.y - scene.screen().height / 2) / f};
  const float w = area->size.x / f + 2 * (kRingMargin + kRingThickness);
  const float h = area->size.y / f + 2 * (kRingMargin + kRingThickness);
  const std::vector<ObjectRef> parts = ring_->children();
  auto put = [&](std::size_t i, Vec2 at, Vec2 size) {
    parts[i]->set_local_position({at.x, at.y, 0});
    parts[i]->get<Image>()->size = size;
  };
  const float t = kRingThickness, r = kRingCorner;
  put(0, {c.x, c.y + (h - t) / 2}, {w - 2 * r, t});
  put(1, {c.x, c.y - (h - t) / 2}, {w - 2 * r, t});
  put(2, {c.x - (w - t) / 2, c.y}, {t, h - 2 * r});
  put(3, {c.x + (w - t) / 2, c.y}, {t, h - 2 * r});
  put(4, {c.x - (w - r) / 2, c.y + (h - r) / 2}, {r, r});
  put(5, {c.x + (w - r) / 2, c.y + (h - r) / 2}, {r, r});
  put(6, {c.x - (w - r) / 2, c.y - (h - r) / 2}, {r, r});
  put(7, {c.x + (w - r) / 2, c.y - (h - r) / 2}, {r, r});
}

}  // namespace tp
