// Atlas pages for the web game: the pictures one screen draws first, packed into one
// picture per language, so that a phone fetches, decodes and uploads one file instead of
// one each. The pictures keep their own files for the desktop and for every other use.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

struct AtlasPlace {
    std::string id;
    int x = 0, y = 0, w = 0, h = 0;  // the picture's own pixels in the page
};

struct AtlasPage {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // 8-bit straight-alpha rows, as the pictures' own files hold them
    std::vector<AtlasPlace> places;
};

// Packs the pictures in shelves, tallest first. Each stands in a border of copies of
// its own edge pixels, so that smooth scaling at its edges samples what the picture
// alone (clamped at its edges) would, and never a neighbour.
AtlasPage packAtlas(std::string name, const std::vector<std::pair<std::string, Canvas>>& pictures);

// The page's places, one line each: "PAGE ID X Y W H".
std::string atlasLines(const AtlasPage& page);

}  // namespace assetgen
