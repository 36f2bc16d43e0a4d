// The train catalogue: fresh shapes, the repair on load, the load-time contract check
// with its messages, the category diagnostic and the random element draw.
#include <gtest/gtest.h>
#include <map>

#include "catalogue_text.h"
#include "puzzle/catalogue_loader.h"
#include "puzzle/catalogue_sampler.h"
#include "test_world.h"

namespace tp {
namespace {

using test::catalogue_json;

// Puts one category in the middle slot, with one filled train among empty ones, so a single repair
// has to tell three cases apart: an empty category, an empty train slot and a train that already
// holds data.
TEST(Catalogue, FreshShapesAndRepairFillOnlyEmptyTrainSlots) {
  Catalogue d = Catalogue::fresh();
  ASSERT_EQ(d.categorys.size(), 3u);
  for (const auto& c : d.categorys) EXPECT_FALSE(c.has_value());

  d.categorys[1] = Catalogue::Category::fresh();
  ASSERT_EQ(d.categorys[1]->types.size(), 4u);
  Catalogue::Type kept;
  kept.TypeName = "Blue Comet";
  kept.elements = {{7, "trains/a"}, {8, "trains/b"}};
  d.categorys[1]->types[2] = kept;

  // Repeated passes must end in the same state: a slot filled by the first pass counts as filled
  // for the next, so nothing is added twice.
  for (int pass = 0; pass < 3; ++pass) d.repair();

  EXPECT_FALSE(d.categorys[0].has_value()) << "an empty category slot cannot be filled";
  EXPECT_FALSE(d.categorys[2].has_value());
  const auto& types = d.categorys[1]->types;
  ASSERT_EQ(types.size(), 4u) << "no slot added or removed";
  // Slot 2 holds the kept train. The other three were empty and now carry four elements each,
  // numbered from 0, with no picture.
  for (int t : {0, 1, 3}) {
    ASSERT_TRUE(types[t].has_value());
    ASSERT_EQ(types[t]->elements.size(), 4u);
    for (int e = 0; e < 4; ++e) {
      EXPECT_EQ(types[t]->elements[e].t_ID, e);
      EXPECT_TRUE(types[t]->elements[e].t_Sprite.empty());
    }
  }
  EXPECT_EQ(types[2]->TypeName, "Blue Comet");
  // Repair does not pad a short train: two elements stay two, with their own ids 7 and 8.
  ASSERT_EQ(types[2]->elements.size(), 2u);
  EXPECT_EQ(types[2]->elements[1].t_ID, 8);
  EXPECT_EQ(types[2]->elements[1].t_Sprite, "trains/b");
}

TEST(Catalogue, ShippedCatalogueLoadsAndCountsThreeCategories) {
  test::TestServices s;
  CatalogueLoad load = load_catalogue(s.assets);
  ASSERT_TRUE(load.ok()) << load.error;
  load.catalogue->log_category_count(s.events);
  // The whole list of Log lines is compared, so an extra line of that kind would fail here too.
  EXPECT_EQ(s.recorder.lines(EventKind::Log), std::vector<std::string>{"カテゴリーの数: 3"});
  for (const auto& c : load.catalogue->categorys) {
    ASSERT_TRUE(c.has_value());
    EXPECT_FALSE(c->types.empty());
  }
}

TEST(Catalogue, BrokenCataloguesStopTheStartNamingFileAndFault) {
  const std::string good = catalogue_json(3, 2, 4);
  // Only the first match is changed, so the fault lands in category 0, train 0, and for element
  // texts in element 0. The searched text must occur in the good catalogue, or
  // std::string::replace throws.
  auto replace = [&](std::string from, std::string to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* expected;  // part of the message
  };
  // substr(14) cuts off the opening {"categorys":[ so that a hand-written first slot can take its
  // place. One such slot plus two generated categories makes three, which gets past the count
  // check to the fault meant. The null train is filled by repair before the check, hence the
  // complaint about a picture and not about a slot.
  const std::vector<Case> cases = {
      {"two categories", catalogue_json(2, 2, 4), "needs exactly 3 categories, has 2"},
      {"four categories", catalogue_json(4, 2, 4), "needs exactly 3 categories, has 4"},
      {"empty category slot", R"({"categorys":[null,)" + catalogue_json(2, 1, 4).substr(14),
       "category 0 is an empty slot"},
      {"train of three elements", catalogue_json(3, 2, 3), "train 0 of category 0 has 3 elements, needs at least 4"},
      {"missing picture", replace(R"("t_Sprite":"p")", R"("t_Sprite":"")"),
       "train 0 of category 0 has no picture for element 0"},
      {"empty train slot, repaired without pictures", replace(R"({"TypeName":"t")", R"(null,{"TypeName":"t")"),
       "train 0 of category 0 has no picture for element 0"},
      {"not JSON", "{\"categorys\": [", "not valid JSON"},
      {"no categorys", "{}", "\"categorys\" is missing"},
      {"mistyped id", replace(R"("t_ID":0)", R"("t_ID":"zero")"),
       "categorys[0].types[0].elements[0].t_ID must be a whole number"},
  };
  for (const Case& c : cases) {
    test::TestServices s;
    s.assets.overrides["catalogue.json"] = c.text;
    CatalogueLoad load = load_catalogue(s.assets);
    EXPECT_FALSE(load.ok()) << c.what;
    EXPECT_FALSE(load.catalogue) << c.what;
    // rfind with position 0 matches only at the start, so the message must begin with the file
    // name.
    EXPECT_EQ(load.error.rfind("catalogue.json: ", 0), 0u) << c.what << ": " << load.error;
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.what << ": " << load.error;
  }
  test::TestServices s;
  // The unbroken text loads, which ties each failure above to its one change.
  s.assets.overrides["catalogue.json"] = good;
  EXPECT_TRUE(load_catalogue(s.assets).ok());
}

TEST(Catalogue, CategoryWithoutTrainsIsNamed) {
  test::TestServices s;
  // Again three categories in all, so the empty train list is what gets reported.
  s.assets.overrides["catalogue.json"] = R"({"categorys":[{"types":[]},)" + catalogue_json(2, 1, 4).substr(14);
  EXPECT_NE(load_catalogue(s.assets).error.find("category 0 has no trains"), std::string::npos);
}

TEST(CatalogueSampler, DrawsOnlyTheFirstTwoElementsAndKeepsTheIndices) {
  test::TestWorld w;
  CatalogueLoad load = load_catalogue(w.assets);
  ASSERT_TRUE(load.ok());
  auto& selector = w.scene.create("selector")->add<CatalogueSampler>();
  selector.dataStructure = load.catalogue;
  std::map<int, int> by_element;
  std::map<int, int> by_category;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    Catalogue::Element e = selector.random_element();
    // The draw leaves its three indices in the sampler; looking the element up through them must
    // give the same picture.
    const auto& expected = load.catalogue->categorys[selector.randomCategoryIndex]
                               ->types[selector.randomTypeIndex]
                               ->elements[selector.randomElementIndex];
    ASSERT_EQ(e.t_Sprite, expected.t_Sprite);
    ++by_element[selector.randomElementIndex];
    ++by_category[selector.randomCategoryIndex];
  }
  ASSERT_EQ(by_element.size(), 2u) << "only elements 0 and 1 come out";
  // An even split gives 2000 draws each, and the margin is 200. The spread of a fair draw is about
  // 32, so chance alone hardly ever fails this.
  EXPECT_NEAR(by_element[0], kDraws / 2, kDraws / 20);
  EXPECT_EQ(by_category.size(), 3u);
}

}  // namespace
}  // namespace tp
