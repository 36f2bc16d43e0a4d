// The desktop's pictures, offscreen: which decoded pictures count as opaque (drawn
// without blending), and that see-through pixels stay see-through whatever the PNG's
// colour type. The fixtures are tiny PNGs written here, chunk by chunk.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "platform/sdl/display.h"
#include "platform/sdl/font_locator.h"

namespace tp::sdl {
namespace {

using Bytes = std::string;

void put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const Bytes body = std::string(type, 4) + data;
  out += body;
  put32(out, static_cast<std::uint32_t>(
                 crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit PNG of `width` pixels a row; `rows` holds each row's samples unfiltered.
// Empty `palette` / `key` leave out PLTE / tRNS.
Bytes png(int color_type, int width, const std::vector<Bytes>& rows, const Bytes& palette = {}, const Bytes& key = {}) {
  Bytes out = "\x89PNG\r\n\x1a\n";
  Bytes ihdr;
  put32(ihdr, static_cast<std::uint32_t>(width));
  put32(ihdr, static_cast<std::uint32_t>(rows.size()));
  ihdr += std::string{8, static_cast<char>(color_type), 0, 0, 0};
  chunk(out, "IHDR", ihdr);
  if (!palette.empty()) chunk(out, "PLTE", palette);
  if (!key.empty()) chunk(out, "tRNS", key);
  Bytes raw;
  for (const auto& r : rows) raw += '\0' + r;
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes z(size, '\0');
  compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  z.resize(size);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

const Bytes kRedGreen("\xFF\x00\x00\x00\xFF\x00", 6);  // palette: 0 red, 1 green

struct Rgb {
  int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

struct Fixture {
  const char* id;
  Bytes file;
  bool opaque;
  Rgb top_left;  // drawn over white; the top right pixel is green in every one
};

// Each picture is 2x2 with red at the top left, unless that pixel is see-through.
const std::vector<Fixture>& fixtures() {
  static const std::vector<Fixture> all = {
      {"rgba_solid", png(6, 2, {Bytes("\xFF\0\0\xFF\0\xFF\0\xFF", 8), Bytes("\0\xFF\0\xFF\xFF\0\0\xFF", 8)}), true,
       kRed},
      {"rgba_hole", png(6, 2, {Bytes("\xFF\0\0\0\0\xFF\0\xFF", 8), Bytes("\0\xFF\0\xFF\xFF\0\0\xFF", 8)}), false,
       kWhite},
      {"palette", png(3, 2, {Bytes("\0\1", 2), Bytes("\1\0", 2)}, kRedGreen), true, kRed},
      // Red fully transparent: decoded as a colour key, not as an alpha channel.
      {"palette_key", png(3, 2, {Bytes("\0\1", 2), Bytes("\1\0", 2)}, kRedGreen, Bytes("\0", 1)), false, kWhite},
      // The keyed red is never used: nothing shows through.
      {"palette_key_unused", png(3, 2, {Bytes("\1\1", 2), Bytes("\1\1", 2)}, kRedGreen, Bytes("\0", 1)), true, kGreen},
      {"palette_half",
       png(3, 2, {Bytes("\0\1", 2), Bytes("\1\0", 2)}, kRedGreen, Bytes("\x80", 1)),
       false,
       {255, 127, 127}},
      {"rgb", png(2, 2, {Bytes("\xFF\0\0\0\xFF\0", 6), Bytes("\0\xFF\0\xFF\0\0", 6)}), true, kRed},
      // The RGB key is red.
      {"rgb_key",
       png(2, 2, {Bytes("\xFF\0\0\0\xFF\0", 6), Bytes("\0\xFF\0\xFF\0\0", 6)}, {}, Bytes("\0\xFF\0\0\0\0", 6)), false,
       kWhite},
  };
  return all;
}

struct PictureFolder {
  PictureFolder() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "pictures" / "t");
    std::filesystem::copy_file(std::filesystem::path(TP_SOURCE_ASSETS) / "pictures/ui/white.png",
                               dir / "pictures/t/white.png");
    for (const auto& f : fixtures())
      std::ofstream(dir / "pictures/t" / (std::string(f.id) + ".png"), std::ios::binary) << f.file;
  }
  ~PictureFolder() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tp_pictures_" + std::to_string(getpid()));
};

TEST(SdlPictures, OnlyPicturesWithNothingSeeThroughCountAsOpaque) {
  PictureFolder folder;
  OffscreenCanvas canvas(8, 8);
  DrawingKit kit(canvas.renderer(), folder.dir, find_japanese_font());
  for (const auto& f : fixtures()) {
    const Picture* p = kit.pictures.find(std::string("t/") + f.id);
    ASSERT_NE(p, nullptr) << f.id;
    EXPECT_EQ(p->width, 2) << f.id;
    EXPECT_EQ(p->opaque, f.opaque) << f.id;
  }
}

// Drawn at one screen pixel per picture pixel over a white background.
TEST(SdlPictures, SeeThroughPixelsShowWhatIsBehindThem) {
  PictureFolder folder;
  OffscreenCanvas canvas(32, 18);  // 16:9, so the viewport is the whole canvas
  DrawingKit kit(canvas.renderer(), folder.dir, find_japanese_font());
  const std::string white = "t/white";
  for (const auto& f : fixtures()) {
    SCOPED_TRACE(f.id);
    const std::string id = std::string("t/") + f.id;
    std::vector<DrawItem> items(2);
    items[0].picture = &white;
    items[0].center = {16, 9};
    items[0].size = {32, 18};
    items[0].color = {1, 1, 1, 1};
    items[1].picture = &id;
    items[1].center = {16, 9};
    items[1].size = {2, 2};
    items[1].color = {1, 1, 1, 1};
    kit.painter.paint(items, game_viewport(32, 18));
    SurfacePtr shot = capture(canvas.renderer());
    const auto* top_left = static_cast<const Uint8*>(shot->pixels) + 8 * shot->pitch + 15 * 3;
    EXPECT_NEAR(top_left[0], f.top_left.r, 4);
    EXPECT_NEAR(top_left[1], f.top_left.g, 4);
    EXPECT_NEAR(top_left[2], f.top_left.b, 4);
    EXPECT_LT(top_left[3], 50);  // the green beside it
    EXPECT_GT(top_left[4], 200);
  }
}

DrawItem full_screen(const std::string& picture, float alpha = 1, Vec2 size = {32, 18}) {
  DrawItem item;
  item.picture = &picture;
  item.center = {16, 9};
  item.size = size;
  item.color = {1, 1, 1, alpha};
  return item;
}

// A picture under an opaque one that covers the whole viewport cannot show: it is not
// even decoded. Faded, smaller or see-through pictures on top hide nothing.
TEST(SdlPictures, WhatAnOpaqueFullScreenPictureHidesIsNotDecoded) {
  const std::string under = "t/palette", solid = "t/rgba_solid", hole = "t/rgba_hole", white = "t/white";
  const auto tinted = [](DrawItem item, Color color) {
    item.color = color;
    return item;
  };
  const struct {
    const char* name;
    DrawItem top;
    bool under_drawn;
  } cases[] = {
      {"opaque over all", full_screen(solid), false},
      {"mirrored opaque over all", full_screen(solid, 1, {-32, -18}), false},
      {"larger than the viewport", full_screen(solid, 1, {40, 30}), false},
      {"white tinted a colour over all", tinted(full_screen(white), {0.11f, 0.16f, 0.27f, 1}), false},
      {"faded", full_screen(solid, 0.99f), true},
      {"a pixel short", full_screen(solid, 1, {31, 18}), true},
      {"see-through", full_screen(hole), true},
  };
  PictureFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffscreenCanvas canvas(32, 18);
    DrawingKit kit(canvas.renderer(), folder.dir, find_japanese_font());
    std::vector<DrawItem> items{full_screen(under), c.top};
    kit.painter.paint(items, game_viewport(32, 18));
    EXPECT_EQ(kit.pictures.decoded(under), c.under_drawn);
    // Seen or not, the picture on top looks the same: drawn alone it gives the same pixels
    // unless the one under it shows through.
    SurfacePtr both = capture(canvas.renderer());
    kit.painter.paint({c.top}, game_viewport(32, 18));
    SurfacePtr alone = capture(canvas.renderer());
    const bool same = std::memcmp(both->pixels, alone->pixels, static_cast<std::size_t>(both->pitch) * both->h) == 0;
    EXPECT_EQ(same, !c.under_drawn);
  }
}

// A 40x24 panel with see-through corners and a pattern in its opaque middle, so that
// smooth scaling blends different colours everywhere.
Bytes panel() {
  std::vector<Bytes> rows;
  for (int y = 0; y < 24; ++y) {
    Bytes row;
    for (int x = 0; x < 40; ++x) {
      const bool corner = (x < 4 || x >= 36) && (y < 4 || y >= 20);
      row += {static_cast<char>(x * 6), static_cast<char>(y * 10), static_cast<char>(128),
              static_cast<char>(corner ? 0 : 255)};
    }
    rows.push_back(row);
  }
  return png(6, 40, rows);
}

// The board under a pop-up: a full-screen background, a picture wholly under the panel's
// opaque middle, one partly under it, a dimming backdrop and the panel, at sizes that
// scale every picture. Skipping what the panel hides changes no pixel, mirrored or not,
// on the software renderer and on the window's (when there is a display).
TEST(SdlPictures, SkippingWhatAPanelHidesChangesNoPixel) {
  PictureFolder folder;
  std::ofstream(folder.dir / "pictures/t/panel.png", std::ios::binary) << panel();
  const std::string bg = "t/rgba_solid", under = "t/palette", partly = "t/rgb", dim = "t/white", top = "t/panel";
  auto item = [](const std::string& picture, Vec2 center, Vec2 size, Color color = {1, 1, 1, 1}) {
    DrawItem i;
    i.picture = &picture;
    i.center = center;
    i.size = size;
    i.color = color;
    return i;
  };
  std::vector<std::unique_ptr<OffscreenCanvas>> canvases;
  canvases.push_back(std::make_unique<OffscreenCanvas>(320, 180));
  std::vector<SDL_Renderer*> renderers{canvases.back()->renderer()};
  std::optional<Display> window;
  if (std::getenv("DISPLAY")) {
    WindowConfig config;
    config.width = 320;
    config.height = 180;
    config.hidden = true;
    window.emplace(config);
    renderers.push_back(window->renderer());
  }
  for (SDL_Renderer* renderer : renderers) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SCOPED_TRACE(info.name ? info.name : "?");
    for (const float mirror : {1.0f, -1.0f}) {
      SCOPED_TRACE(mirror < 0 ? "mirrored" : "upright");
      DrawingKit kit(renderer, folder.dir, find_japanese_font());
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      const std::vector<DrawItem> items{
          item(bg, {160, 90}, {320, 180}),
          item(under, {150, 95}, {37.3f, 21.7f}),
          item(partly, {60, 90}, {90.5f, 50}),
          item(dim, {160, 90}, {328, 188}, {0.06f, 0.08f, 0.14f, 0.45f}),
          item(top, {157.3f, 91.6f}, {mirror * 241.7f, mirror * 139.1f}),
      };
      kit.painter.paint(items, game_viewport(w, h));
      SurfacePtr skipped = capture(renderer);
      EXPECT_FALSE(kit.pictures.decoded(under));
      kit.painter.skip_hidden_work(false);
      kit.painter.paint(items, game_viewport(w, h));
      SurfacePtr whole = capture(renderer);
      EXPECT_TRUE(kit.pictures.decoded(under));
      ASSERT_EQ(skipped->h, whole->h);
      int differing = 0, worst = 0, wx = -1, wy = -1;
      for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w * 3; ++x) {
          const int d = std::abs(static_cast<const Uint8*>(skipped->pixels)[y * skipped->pitch + x] -
                                 static_cast<const Uint8*>(whole->pixels)[y * whole->pitch + x]);
          differing += d != 0;
          if (d > worst) worst = d, wx = x / 3, wy = y;
        }
      EXPECT_EQ(differing, 0) << "worst " << worst << " at " << wx << "," << wy;
    }
  }
}

}  // namespace
}  // namespace tp::sdl
