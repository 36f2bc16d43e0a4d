// Label layout in C++, drawing by the browser.
#include "platform/web/labels.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/web/web_api.h"

namespace tp::web {

namespace {

// Counts painted frames, since only a paint ends a label frame. A label last drawn in frame 10
// survives the sweep at 120 (110 frames old) and goes at 150 (140 frames old).
constexpr std::uint64_t kKeepFrames = 120;

}  // namespace

std::vector<std::string> wrap_line(const std::string& line, float width,
                                   const std::function<float(const std::string&)>& measure) {
  // The callback only says how many characters of the rest fit; a width of zero or less lets the
  // whole rest through, so nothing wraps.
  return tp::wrap_line(line, [&](std::string_view rest) -> std::size_t {
    const std::string text(rest);
    if (width <= 0 || measure(text) <= width) return utf8_length(rest);
    // The most characters that fit, found by halving (at least one).
    std::size_t lo = 1, hi = utf8_length(rest);
    // Rounding mid up keeps the loop moving: with lo 1 and hi 2, rounding down would try 1 for
    // ever. With 10 characters of which 6 fit, it tries 6, 8 and 7 and returns 6.
    while (lo < hi) {
      const std::size_t mid = (lo + hi + 1) / 2;
      if (measure(text.substr(0, utf8_prefix(text, mid))) <= width)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  });
}

Labels::~Labels() {
  for (auto& [_, l] : labels_) glDeleteTextures(1, &l.texture);
}

// The returned pointer is into labels_ and holds only until the label is dropped by end_frame,
// font_arrived or forget_textures.
const Label* Labels::get(std::string_view text, float font_pixels, float box_width, TextAlign align) {
  if (text.empty() || !(font_pixels > 0)) return nullptr;
  const int size = render_size(font_pixels);
  // The box is scaled to the rendered size, where the text is measured: 300 pixels at font 20,
  // rendered at 22, wrap at 330.
  const float wrap_width = std::floor(std::abs(box_width) * size / font_pixels);
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text).append("\x1f").append(std::to_string(size)).append("\x1f");
  key.append(std::to_string(static_cast<int>(wrap_width)));
  key += static_cast<char>('0' + static_cast<int>(align));

  auto it = labels_.find(key);
  if (it == labels_.end()) {
    // Nothing is stored while glyphs are missing, so the next call for this text asks again.
    if (!tpw_text_ready(std::string(text).c_str())) {
      waiting_now_ = true;
      return nullptr;
    }
    const auto measure = [size](const std::string& s) { return static_cast<float>(tpw_text_measure(s.c_str(), size)); };
    std::string joined;
    for (const auto& l : split_breaks(text))
      for (const auto& piece : wrap_line(l, wrap_width, measure)) joined.append(piece).append("\n");
    joined.pop_back();  // split_breaks gives at least one line
    int wh[2] = {0, 0};
    const int name = tpw_text_texture(joined.c_str(), size, static_cast<int>(align), wh);
    if (name <= 0) return nullptr;
    Label l;
    l.texture = static_cast<unsigned>(name);
    l.width = static_cast<float>(wh[0]);
    l.height = static_cast<float>(wh[1]);
    l.rendered_size = size;
    it = labels_.emplace(std::move(key), l).first;
  }
  it->second.last_used = frame_;
  return &it->second;
}

// Wraps at the rendered size exactly as get() does, so the line breaks agree, then scales the
// result back to font_pixels.
Vec2 Labels::extent(std::string_view text, float font_pixels, float box_width) const {
  if (text.empty() || !(font_pixels > 0)) return {};
  const int size = render_size(font_pixels);
  const float wrap_width = std::floor(std::abs(box_width) * size / font_pixels);
  const auto measure = [size](const std::string& s) { return static_cast<float>(tpw_text_measure(s.c_str(), size)); };
  float widest = 0;
  std::size_t lines = 0;
  for (const auto& l : split_breaks(text))
    for (const auto& piece : wrap_line(l, wrap_width, measure)) {
      widest = std::max(widest, measure(piece));
      ++lines;
    }
  const float k = font_pixels / static_cast<float>(size);
  return {widest * k, static_cast<float>(tpw_text_line_skip(size) * static_cast<double>(lines)) * k};
}

void Labels::forget_textures() {
  // The textures died with the context, so their names are only handed back to the page's text
  // code, not deleted through GL.
  for (auto& [_, l] : labels_) tpw_text_forget(static_cast<int>(l.texture));
  labels_.clear();
}

bool Labels::font_arrived() {
  if (!tpw_text_arrived()) return false;
  for (auto& [_, l] : labels_) glDeleteTextures(1, &l.texture);
  labels_.clear();
  return true;
}

void Labels::end_frame() {
  waiting_ = std::exchange(waiting_now_, false);
  ++frame_;
  if (frame_ % 30 != 0) return;
  // Painter calls this before it issues its draw calls, so labels used in the current frame must
  // survive; theirs are just one frame old here.
  std::erase_if(labels_, [this](auto& entry) {
    if (frame_ - entry.second.last_used <= kKeepFrames) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
}

}  // namespace tp::web
