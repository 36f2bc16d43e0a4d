// A label's text as every backend lays it out: where its lines break, how a line wider
// than its box wraps, and the pixel size it is rendered at. Measuring and drawing stay
// with each backend.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The lines of a label: "<BR>", "<br>" and newlines break.
std::vector<std::string> split_breaks(std::string_view text);
// `line` cut into pieces that fit its box. `fitting(rest)` tells how many characters of
// `rest` fit (all of them when the rest fits whole). A piece breaks at the last space
// inside what fits, so words stay whole, and the space goes; without one it breaks
// between characters. Every piece takes at least one character, so a box narrower than
// one character still moves on. An empty line is one empty piece.
std::vector<std::string> wrap_line(std::string_view line, const std::function<std::size_t(std::string_view)>& fitting);
// The pixel size a label of `font_pixels` is rendered at: exact up to 12, above that on a
// ladder of 6 % steps (so nearby sizes share one rendering), at most 400.
int render_size(float font_pixels);
// Bytes of the first `chars` UTF-8 characters of `s`.
std::size_t utf8_prefix(std::string_view s, std::size_t chars);
// UTF-8 characters in `s`.
std::size_t utf8_length(std::string_view s);

}  // namespace tp
