// The comparison of a frame with the one on screen.
#include "platform/engine/paint_gate.h"

#include <cmath>
#include <string_view>

namespace tp {

namespace {

// False for a picture that reaches no pixel: wholly outside the output (a passing train
// still beyond the screen's edge) or wholly transparent. Labels are always kept: their
// lines may stand out of their box.
bool reaches_output(const DrawItem& item, const PaintTarget& t) {
  if (item.kind == DrawItem::Kind::Text) return true;
  if (!(item.color.a > 0)) return false;
  const float x = static_cast<float>(t.viewport.x) + item.center.x;
  const float y = static_cast<float>(t.viewport.y + t.viewport.h) - item.center.y;
  const float half_w = std::abs(item.size.x) / 2 + 1, half_h = std::abs(item.size.y) / 2 + 1;
  return x + half_w > 0 && x - half_w < static_cast<float>(t.output_w) && y + half_h > 0 &&
         y - half_h < static_cast<float>(t.output_h);
}

}  // namespace

bool PaintGate::admit(const std::vector<DrawItem>& items, const PaintTarget& target) {
  if (!repaint_ && same(items, target)) {
    ++counts_.skipped;
    return false;
  }
  repaint_ = false;
  keep(items, target);
  ++counts_.presented;
  return true;
}

bool PaintGate::same(const std::vector<DrawItem>& items, const PaintTarget& target) const {
  if (!(target == target_)) return false;
  const std::string_view strings = strings_;
  auto same_string = [&](const std::string* now, bool had, std::uint32_t at, std::uint32_t size) {
    return (now != nullptr) == had && (!now || strings.substr(at, size) == *now);
  };
  std::size_t i = 0;
  for (const DrawItem& a : items) {
    if (!reaches_output(a, target)) continue;
    if (i == kept_.size()) return false;
    const Kept& b = kept_[i++];
    // Exact float comparison on purpose: any change of a position, however small, can
    // move a pixel's sampling.
    if (a.kind != b.kind || !(a.center == b.center) || !(a.size == b.size) || !(a.color == b.color) ||
        a.font_pixels != b.font_pixels || a.align != b.align)
      return false;
    if (!same_string(a.picture, b.has_picture, b.picture_at, b.picture_size) ||
        !same_string(a.text, b.has_text, b.text_at, b.text_size))
      return false;
  }
  return i == kept_.size();
}

void PaintGate::keep(const std::vector<DrawItem>& items, const PaintTarget& target) {
  // The vectors keep their memory, so a moving picture costs no allocation a frame.
  target_ = target;
  kept_.clear();
  strings_.clear();
  auto add = [&](const std::string* s, std::uint32_t& at, std::uint32_t& size) {
    at = static_cast<std::uint32_t>(strings_.size());
    size = s ? static_cast<std::uint32_t>(s->size()) : 0;
    if (s) strings_ += *s;
  };
  for (const DrawItem& item : items) {
    if (!reaches_output(item, target)) continue;
    Kept k{.kind = item.kind,
           .has_picture = item.picture != nullptr,
           .has_text = item.text != nullptr,
           .center = item.center,
           .size = item.size,
           .color = item.color,
           .font_pixels = item.font_pixels,
           .align = item.align};
    add(item.picture, k.picture_at, k.picture_size);
    add(item.text, k.text_at, k.text_size);
    kept_.push_back(k);
  }
}

}  // namespace tp
