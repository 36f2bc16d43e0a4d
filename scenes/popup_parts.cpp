// The dim layer, labels and labelled buttons of pop-up templates.
#include "scenes/popup_parts.h"

#include "startup/localized_text.h"

namespace tp::scenes {

// Builds the shared pieces of pop-ups as object definitions that the panels extend with their own
// components and taps. The backdrop divides its cover by the root's scale: at 0.6 a width W
// becomes W / 0.6 + 8, which shows as W + 4.8 at the start and grows from there. A scale of zero
// or less counts as 1.
ObjectDef popup_backdrop(float root_scale) {
  const float s = root_scale > 0 ? root_scale : 1;
  const Vec2 cover{kFullCover.x / s + 8, kFullCover.y / s + 8};
  return ObjectDef("Backdrop")
      .add<Image>([cover](Image& i) {
        i.picture = "ui/white";
        i.size = cover;
        i.color = {0.06f, 0.08f, 0.14f, 0.45f};
      })
      .add<Button>([cover](Button& b) { b.size = cover; });
}

ObjectDef label_def(std::string name, Vec3 at, float font_size, Vec2 size, Color color, TextAlign align) {
  return ObjectDef(std::move(name)).at(at).add<Text>([=](Text& t) {
    t.font_size = font_size;
    t.size = size;
    t.color = color;
    t.align = align;
  });
}

ObjectDef text_button(std::string name, Vec3 at, Vec2 size, std::string picture, const char* text_j, const char* text_e,
                      float font_size, Color ink) {
  ObjectDef b = ObjectDef(std::move(name)).at(at).add<Image>([size, picture](Image& i) {
    i.picture = picture;
    i.size = size;
  });
  // Both languages are needed for a label; with either one null the button stays bare, and the
  // caller can add its own.
  if (text_j && text_e) {
    b.child(
        label_def("Label", {}, font_size, {size.x - 24, size.y - 12}, ink).add<LocalizedText>([=](LocalizedText& l) {
          l.text_j = text_j;
          l.text_e = text_e;
        }));
  }
  return b;
}

}  // namespace tp::scenes
