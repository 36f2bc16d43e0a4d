// Following the compass.
#include "decor/heading_display.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {

std::optional<int> heading_mark(float h) {
  if (!(h >= 0 && h < 360)) return std::nullopt;  // NaN too
  if (h < 11.25f || h >= 348.75f) return 15;
  // Compared with the bounds themselves (multiples of 1/4, exact in a float), so a
  // heading a hair below a bound never rounds into the sector above.
  int k = 0;
  while (h >= 11.25f + 22.5f * static_cast<float>(k + 1)) ++k;
  return k;
}

void HeadingDisplay::on_first_frame() { scene().instantiate(moji_kirikae[15], canvas); }

void HeadingDisplay::on_frame() {
  houi_hani = services().device.heading();
  const auto mark = heading_mark(houi_hani);
  if (!mark) return;
  scene().remove(scene().find_with_tag(kMarkTag));
  scene().instantiate(moji_kirikae[*mark], canvas);
}

void HeadingDisplay::inspect(Inspector& in) {
  in.field("canvas", canvas);
  in.field("houi_hani", houi_hani);
}

}  // namespace tp
