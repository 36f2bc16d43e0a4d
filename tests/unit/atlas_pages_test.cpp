// The web game's atlas pages: the list of where each page holds its pictures reads as
// the asset generator writes it and refuses what it does not; a player draws from the page
// of their language; and every place of the shipped pages (lossless WebP) holds the
// picture's own pixels, with a border of its edge pixels that keeps smooth scaling from
// reaching a neighbour.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/sdl/png_file.h"
#include "platform/web/atlas_places.h"

namespace tp::web {
namespace {

const std::filesystem::path kAssets = TP_SOURCE_ASSETS;

TEST(AtlasPlaces, ReadsEachPlaceAndRefusesALineThatIsNotOne) {
  const AtlasPlaces places = parse_atlas_places(
      "# PAGE PICTURE X Y W H\n\ntitle_j ui/title_bg 2 2 1320 740\r\ntitle_e ui/title_bg 2 2 1320 740\n"
      "title_j ui/sparkle 486 1110 128 128");
  ASSERT_EQ(places.size(), 2u);
  ASSERT_EQ(places.at("ui/title_bg").size(), 2u);
  const AtlasPlace& s = places.at("ui/sparkle").front();
  EXPECT_EQ(std::tie(s.page, s.x, s.y, s.w, s.h), std::make_tuple(std::string("title_j"), 486, 1110, 128, 128));

  const char* broken[] = {
      "title_j ui/sparkle 486 1110 128",       "title_j ui/sparkle 486 1110 128 128 7",
      "title_j ui/sparkle 486 x 128 128",      "title_j ui/sparkle 486 1110 0 128",
      "title_j ui/sparkle -4 1110 128 128",    "title_j ui/sparkle 4.5 1110 128 128",
      "title_j ui/sparkle 486 1110 128 128px",
  };
  for (const char* line : broken) {
    SCOPED_TRACE(line);
    try {
      parse_atlas_places(std::string("# a comment\n") + line + "\n");
      ADD_FAILURE() << "read as a place";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

TEST(AtlasPlaces, APlayerDrawsFromThePageOfTheirLanguage) {
  const AtlasPlaces places = parse_atlas_places(
      "title_e ui/title_bg 2 2 10 10\ntitle_j ui/title_bg 4 4 10 10\ntitle_j ui/start_btn_j 20 2 8 8\n");
  struct Case {
    const char* picture;
    const char* language;
    const char* page;  // null: none
  };
  const Case cases[] = {{"ui/title_bg", "ja", "title_j"},    {"ui/title_bg", "en", "title_e"},
                        {"ui/title_bg", "zh", "title_e"},    {"ui/start_btn_j", "en", "title_j"},
                        {"ui/start_btn_j", "ja", "title_j"}, {"ui/button", "ja", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " for " + c.language);
    const AtlasPlace* p = atlas_place_for(places, c.picture, c.language);
    if (!c.page) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->page, c.page);
  }
}

std::uint32_t texel(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

TEST(AtlasPages, EveryPlaceHoldsThePicturesOwnPixelsInABorderOfItsEdges) {
  std::ifstream in(kAssets / "atlas" / "pages.txt");
  ASSERT_TRUE(in) << "no atlas list";
  const AtlasPlaces places = parse_atlas_places(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_FALSE(places.empty());
  constexpr int kBorder = 2;
  std::set<std::string> pages;
  for (const auto& [id, at] : places) {
    const sdl::SurfacePtr picture = sdl::load_png(kAssets / "pictures" / (id + ".png"));
    ASSERT_TRUE(picture) << id << " is no picture of the game";
    for (const AtlasPlace& p : at) {
      SCOPED_TRACE(id + " in " + p.page);
      pages.insert(p.page);
      // Read as the browsers read it: SDL_image's WebP decoder, into the same pixel layout.
      const sdl::SurfacePtr read(IMG_Load((kAssets / "atlas" / (p.page + ".webp")).c_str()));
      ASSERT_TRUE(read) << SDL_GetError();
      const sdl::SurfacePtr page(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
      ASSERT_TRUE(page) << SDL_GetError();
      ASSERT_EQ(std::make_pair(p.w, p.h), std::make_pair(picture->w, picture->h));
      ASSERT_TRUE(p.x >= kBorder && p.y >= kBorder && p.x + p.w + kBorder <= page->w && p.y + p.h + kBorder <= page->h);
      int differ = 0;
      for (int y = -kBorder; y < p.h + kBorder; ++y)
        for (int x = -kBorder; x < p.w + kBorder; ++x)
          differ += texel(page.get(), p.x + x, p.y + y) !=
                    texel(picture.get(), std::clamp(x, 0, p.w - 1), std::clamp(y, 0, p.h - 1));
      EXPECT_EQ(differ, 0);
    }
  }
  // Both languages' title pages, each holding the start button of its language.
  EXPECT_EQ(pages, (std::set<std::string>{"title_e", "title_j"}));
  EXPECT_EQ(atlas_place_for(places, "ui/start_btn_j", "ja")->page, "title_j");
  EXPECT_EQ(atlas_place_for(places, "ui/start_btn_e", "en")->page, "title_e");
}

}  // namespace
}  // namespace tp::web
