// The loading panel: a navy field over the whole screen and the drawing in its middle.
#include "scenes/loading_panel.h"

#include "platform/engine/visuals.h"
#include "startup/localized_text.h"

namespace tp::scenes {

namespace {

constexpr Color kNavy{0x1d / 255.0f, 0x2a / 255.0f, 0x44 / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

// The field is the white square tinted: a full-screen picture of one colour would be a
// texture of millions of pixels in memory for nothing (a software GL driver keeps it in
// the process). Tinted and unfaded it is still opaque, so the painter draws nothing of
// what lies under it. The drawing stands where it stood in the panel's artwork.
ObjectDef loading_panel() {
  return ObjectDef("LoadPanel")
      .inactive()
      .add<Image>([](Image& i) {
        i.picture = "ui/white";
        i.size = kFullCover;
        i.color = kNavy;
      })
      // A tap-less control: nothing under the panel can be tapped while it shows.
      .add<Button>([](Button& b) { b.size = kFullCover; })
      .child(ObjectDef("LoadArt").at({0, 36, 0}).add<Image>([](Image& i) {
        i.picture = "ui/loading_art";
        i.size = {640, 480};
      }))
      .child(ObjectDef("LoadText")
                 .add<Text>([](Text& t) {
                   t.font_size = 64;
                   t.size = {800, 120};
                   t.color = kWhite;
                 })
                 .add<LocalizedText>([](LocalizedText& l) {
                   l.text_j = "読み込み中…";
                   l.text_e = "Loading…";
                 }));
}

}  // namespace tp::scenes
