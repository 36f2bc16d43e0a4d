// A label's text as every backend lays it out: where its lines break and the pixel size
// it is rendered at. Drawing stays with each backend.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The lines of a label: "<BR>", "<br>" and newlines break.
std::vector<std::string> split_breaks(std::string_view text);
// The pixel size a label of `font_pixels` is rendered at: exact up to 12, above that on a
// ladder of 6 % steps (so nearby sizes share one rendering), at most 400.
int render_size(float font_pixels);
// Bytes of the first `chars` UTF-8 characters of `s`.
std::size_t utf8_prefix(std::string_view s, std::size_t chars);
// UTF-8 characters in `s`.
std::size_t utf8_length(std::string_view s);

}  // namespace tp
