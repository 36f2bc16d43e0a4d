// Pieces that pop-up templates are built from: the dim layer that keeps taps from what
// lies under a pop-up, labelled buttons, and the wiring of taps and labels to the
// components of the template (what the scene editor's bindings would store).
//
//   ObjectDef("howto_e").tagged("howto").scaled({0.6f, 0.6f, 1})
//       .add<HowtoPage>()
//       .child(popup_backdrop(0.6f))
//       .child(label_for(&HowtoPage::titleText, "titleText", {0, 300, 0}, 56, {900, 80}))
//       .child(text_button("close_btn", {0, -330, 0}, {300, 100}, "ui/button", "閉じる", "Close")
//                  .add<HowtoCloseButton>()
//                  .with(tap_calls(&HowtoCloseButton::on_tap)));
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object_def.h"
#include "platform/engine/visuals.h"

namespace tp::scenes {

// A tap-less, dimmed layer over the whole screen, to be the first child of a pop-up's
// root: a tap anywhere outside the pop-up's own controls reaches nothing beneath. The
// root's template scale is given so that the layer still covers the screen while the
// pop-in grows from it. NOTE: the board reads the pointer itself; only the pause flag
// keeps drags off it.
ObjectDef popup_backdrop(float root_scale = 1);

// A label; its text is set by a component (or by `text_j` / `text_e` when given).
ObjectDef label_def(std::string name, Vec3 at, float font_size, Vec2 size, Color color = {0.17f, 0.18f, 0.23f, 1},
                    TextAlign align = TextAlign::Center);

// A button with a picture and, optionally, a label in two languages.
ObjectDef text_button(std::string name, Vec3 at, Vec2 size, std::string picture, const char* text_j = nullptr,
                      const char* text_e = nullptr, float font_size = 40, Color ink = {1, 1, 1, 1});

// The first component T on the object or its ancestors.
template <typename T>
T* up_to(GameObject& o) {
  for (GameObject* at = &o; at; at = at->parent().get())
    if (T* t = at->get<T>()) return t;
  return nullptr;
}

// The smallest touch area of a control, reference pixels each way at the control's
// resting scale: 44 CSS pixels (the phones' guidance for a fingertip) on a landscape
// phone only 375 pixels tall, where 1080 reference pixels are 375 CSS pixels.
inline constexpr float kMinTouch = 130;

// `size` grown to the smallest touch area at the object's own scale: a control may take
// touches beyond its picture.
inline Vec2 touch_size(const GameObject& o, Vec2 size) {
  const Vec3 s = o.local_scale();
  auto grow = [](float side, float scale) {
    const float k = std::abs(scale) > 1e-3f ? std::abs(scale) : 1;
    return std::max(side, kMinTouch / k);
  };
  return {grow(size.x, s.x), grow(size.y, s.y)};
}

// Makes the object a control (of `size`, or its image's size, grown to the smallest touch
// area) whose tap calls `method` of the first T on it or its ancestors.
template <typename T>
ObjectDef::Setup tap_calls(void (T::*method)(), Vec2 size = {0, 0}) {
  return [method, size](GameObject& o) {
    T* target = up_to<T>(o);
    if (!target) return;
    ComponentRef<T> ref{target->self(), target};
    Button& b = o.get_or_add<Button>();
    if (size.x > 0)
      b.size = size;
    else if (const Image* img = o.get<Image>())
      b.size = img->size;
    b.size = touch_size(o, b.size);
    b.on_tap = [ref, method] {
      if (ref) (ref.get()->*method)();
    };
  };
}

// Makes the object's control the one the back key (Escape, a phone's back button) taps
// while its pop-up is the topmost: the key closes the pop-up as this control's own tap
// does, sounds, saves and ad requests included. For the control of a pop-up's close.
inline ObjectDef::Setup closes_on_back() {
  return [](GameObject& o) { o.get_or_add<Button>().back = Button::Back::Taps; };
}

// Points `field` of the first T on the object's ancestors at the object's label.
template <typename T>
ObjectDef::Setup text_into(ComponentRef<Text> T::*field) {
  return [field](GameObject& o) {
    if (T* target = up_to<T>(o)) target->*field = o.get_ref<Text>();
  };
}

// Points `field` of the first T on the object's ancestors at the object itself.
template <typename T>
ObjectDef::Setup object_into(ObjectRef T::*field) {
  return [field](GameObject& o) {
    if (T* target = up_to<T>(o)) target->*field = o.ref();
  };
}

}  // namespace tp::scenes
