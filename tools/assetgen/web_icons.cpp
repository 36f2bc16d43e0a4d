// The web app's icons: the game's own icon (app_icon.h) at the sizes and shapes that
// browsers and phones ask a web app for.
#include "web_icons.h"

#include "app_icon.h"

namespace assetgen {
namespace {

Canvas boxedTo(const Canvas& full, int size) {
    Canvas out(size, size);
    out.blit(full, 0, 0, static_cast<float>(size), static_cast<float>(size));
    return out;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> webIcons() {
    const Canvas badge = iconArt(IconShape::Badge);
    const Canvas maskable = iconArt(IconShape::Maskable);
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("icon-192", boxedTo(badge, 192));
    out.emplace_back("icon-512", boxedTo(badge, 512));
    out.emplace_back("icon-maskable-512", boxedTo(maskable, 512));
    out.emplace_back("apple-touch-icon", boxedTo(iconArt(IconShape::Square), 180));  // iOS rounds it itself
    out.emplace_back("favicon-32", boxedTo(badge, 32));
    return out;
}

}  // namespace assetgen
