// Where the build's atlas pages hold pictures. The asset generator packs the pictures
// the title draws into one page per language (assets/atlas/pages.txt, one line per
// picture: "PAGE PICTURE X Y W H", the picture's pixels in PAGE.webp); the browser fetches
// and decodes that page instead of each picture, and draws the pictures as parts of it.
// The pictures keep their own files: a page that does not load is said by name and its
// pictures come from their files. Plain C++, no browser header.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tp::web {

struct AtlasPlace {
  std::string page;
  int x = 0, y = 0, w = 0, h = 0;
};

using AtlasPlaces = std::map<std::string, std::vector<AtlasPlace>, std::less<>>;

// The places of the list, by picture. Blank and "#" lines are skipped; a line that does
// not read as a place (missing or stray fields, a number that is not one, an empty
// rectangle) throws std::runtime_error naming its line.
AtlasPlaces parse_atlas_places(std::string_view text);

// The place to draw `picture` from for a player of `language`: the page of that
// language where several hold it ("title_j" for "ja", "title_e" for any other), else
// the first; null when no page holds it.
const AtlasPlace* atlas_place_for(const AtlasPlaces& places, std::string_view picture, std::string_view language);

}  // namespace tp::web
