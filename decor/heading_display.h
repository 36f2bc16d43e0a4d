// The heading display: one of sixteen direction marks, chosen every frame by the
// device's true compass heading. The sectors are 22.5 degrees wide, centred on the
// compass points, each taking its lower bound: the mark for the point at k x 22.5
// degrees (k = 1 to 15) is moji_kirikae[k - 1], and north is moji_kirikae[15].
// NOTE: the mark is removed and copied in again every frame, even when the sector
// stays the same; a heading outside [0, 360) changes nothing that frame.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

// The index into moji_kirikae for a heading in degrees, or none outside [0, 360).
std::optional<int> heading_mark(float degrees);

class HeadingDisplay : public Component {
  TP_COMPONENT_NAMED(HeadingDisplay, "mojiCntScript")
 public:
  static constexpr std::string_view kMarkTag = "moji";

  ObjectRef canvas;                       // where the marks are copied in
  float houi_hani = 0;                    // the last heading read, degrees
  std::array<Template, 16> moji_kirikae;  // each tagged "moji"

  void on_first_frame() override;
  void on_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
