// Reading the atlas pages' list.
#include "platform/web/atlas_places.h"

#include <charconv>
#include <stdexcept>

#include "platform/web/device_readings.h"

namespace tp::web {

namespace {

// The words are views into `line`, so they last only as long as the text behind it; none is empty.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  while (!line.empty()) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const auto end = line.find_first_of(" \t");
    out.push_back(line.substr(0, end));
    line = end == std::string_view::npos ? std::string_view() : line.substr(end);
  }
  return out;
}

// The whole word must be used up: "12px" stops at the p and is refused, as are an empty word, a
// negative number and one too large for int.
bool number(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

}  // namespace

AtlasPlaces parse_atlas_places(std::string_view text) {
  AtlasPlaces places;
  int line_number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 and the last line be read forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    // A carriage return is no separator in words() and would stick to the last number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    AtlasPlace p;
    // The count is tested first, which keeps the indexing in range.
    const bool read = w.size() == 6 && number(w[2], p.x) && number(w[3], p.y) && number(w[4], p.w) &&
                      number(w[5], p.h) && p.w > 0 && p.h > 0;
    if (!read)
      throw std::runtime_error("the atlas list's line " + std::to_string(line_number) +
                               " is not \"PAGE PICTURE X Y W H\": " + std::string(line));
    p.page = std::string(w[0]);
    // Places of one picture keep the list's order, which the fallback in atlas_place_for relies
    // on.
    places[std::string(w[1])].push_back(std::move(p));
  }
  return places;
}

// The result points into `places` and must not outlive it.
const AtlasPlace* atlas_place_for(const AtlasPlaces& places, std::string_view picture, std::string_view language) {
  const auto it = places.find(picture);
  if (it == places.end() || it->second.empty()) return nullptr;
  // A page fetched ahead for both languages does not count as this language's own.
  for (const AtlasPlace& p : it->second)
    if (picture_fetched_ahead(p.page, language) && !picture_fetched_ahead(p.page, language == "ja" ? "en" : "ja"))
      return &p;
  return &it->second.front();
}

}  // namespace tp::web
