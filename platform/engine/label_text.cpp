// Line breaks, wrapping and rendering sizes of labels, shared by the desktop and the browser.
#include "platform/engine/label_text.h"

#include <algorithm>
#include <cmath>

namespace tp {

namespace {
constexpr float kStep = 1.06f;
constexpr int kMaxSize = 400;
}  // namespace

std::vector<std::string> wrap_line(std::string_view line, const std::function<std::size_t(std::string_view)>& fitting) {
  std::vector<std::string> out;
  std::string_view rest = line;
  while (!rest.empty()) {
    // At least one character is taken even when fitting returns 0, so the loop ends. The cut is a
    // byte offset on a character boundary.
    const std::size_t cut = utf8_prefix(rest, std::max<std::size_t>(fitting(rest), 1));
    if (cut >= rest.size()) {
      out.emplace_back(rest);
      break;
    }
    // The search includes the byte just past the fit, so a word ending exactly at the edge stays
    // whole: "ab cd" with 2 fitting gives "ab" and "cd".
    const std::size_t space = rest.substr(0, cut + 1).rfind(' ');
    // A space at index 0 doesn't count, since breaking there would give an empty piece.
    if (space != std::string_view::npos && space > 0) {
      out.emplace_back(rest.substr(0, space));
      rest = rest.substr(space + 1);
    } else {
      out.emplace_back(rest.substr(0, cut));
      rest = rest.substr(cut);
    }
  }
  if (out.empty()) out.emplace_back();
  return out;
}

std::vector<std::string> split_breaks(std::string_view text) {
  // Starting with one line keeps back() valid and makes empty text one empty line.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 4) == "<BR>" || text.substr(i, 4) == "<br>") {
      lines.emplace_back();
      i += 4;
    } else if (text[i] == '\n') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text[i++];
    }
  }
  return lines;
}

int render_size(float font_pixels) {
  // Written as a negation so that NaN also ends up as 1.
  if (!(font_pixels >= 1)) return 1;
  if (font_pixels <= 12) return static_cast<int>(std::lround(font_pixels));
  // Rounds to the nearest power of kStep: 100 and 102 both land on step 79 and render at 100.
  const float step = std::round(std::log(font_pixels) / std::log(kStep));
  return std::clamp(static_cast<int>(std::lround(std::pow(kStep, step))), 1, kMaxSize);
}

std::size_t utf8_prefix(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  while (i < s.size() && chars > 0) {
    // Takes the lead byte, then the continuation bytes (10xxxxxx) that belong to it.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --chars;
  }
  return i;
}

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace tp
