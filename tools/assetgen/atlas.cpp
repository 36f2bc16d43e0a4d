// Shelf packing of atlas pages.
#include "atlas.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

// Two pixels of border: one is what smooth scaling reaches past an edge; the second keeps
// a rounding of the texture coordinates from reaching a neighbour.
constexpr int kBorder = 2;

}  // namespace

AtlasPage packAtlas(std::string name, const std::vector<std::pair<std::string, Canvas>>& pictures) {
    AtlasPage page;
    page.name = std::move(name);
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pictures[a].second.height() > pictures[b].second.height(); });
    int width = 0;
    for (const auto& [id, cv] : pictures) width = std::max(width, cv.width() + 2 * kBorder);
    // Shelves as wide as the widest picture: the page stays within what every phone's
    // WebGL takes (2048) for the game's full-screen pictures.
    int x = 0, y = 0, shelf = 0;
    page.places.resize(pictures.size());
    for (size_t i : order) {
        const Canvas& cv = pictures[i].second;
        const int w = cv.width() + 2 * kBorder, h = cv.height() + 2 * kBorder;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        page.places[i] = {pictures[i].first, x + kBorder, y + kBorder, cv.width(), cv.height()};
        x += w;
        shelf = std::max(shelf, h);
    }
    page.width = width;
    page.height = y + shelf;
    page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& cv = pictures[i].second;
        const AtlasPlace& at = page.places[i];
        const std::vector<uint8_t> px = cv.rgba8();
        for (int dy = -kBorder; dy < at.h + kBorder; ++dy) {
            const int sy = std::clamp(dy, 0, at.h - 1);
            for (int dx = -kBorder; dx < at.w + kBorder; ++dx) {
                const int sx = std::clamp(dx, 0, at.w - 1);
                const uint8_t* from = px.data() + (static_cast<size_t>(sy) * at.w + sx) * 4;
                uint8_t* to = page.rgba.data() + (static_cast<size_t>(at.y + dy) * page.width + at.x + dx) * 4;
                std::copy(from, from + 4, to);
            }
        }
    }
    return page;
}

std::string atlasLines(const AtlasPage& page) {
    std::string out;
    for (const AtlasPlace& p : page.places)
        out += page.name + " " + p.id + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
               std::to_string(p.w) + " " + std::to_string(p.h) + "\n";
    return out;
}

}  // namespace assetgen
