// The partner table, the swap counts and the level table.
#include "puzzle/deal_rules.h"

#include <array>

namespace tp::deal {
namespace {

// The three fields hold category indices, not positions of trains within a category.
struct Partner {
  int train1, train2, train3;
};
// The six orders of 0, 1 and 2, so the first two fix the third: (2, 0) gives 1. An equal or
// out-of-range pair matches no row.
constexpr std::array<Partner, 6> kPartners{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

struct LevelStep {
  int clear_count, level;
};
// Rows must stay in rising order, because level_for_clear_count keeps the last one reached.
constexpr std::array<LevelStep, 7> kLevelTable{{{10, 2}, {30, 3}, {50, 4}, {80, 5}, {110, 6}, {140, 7}, {180, 8}}};

}  // namespace

std::optional<int> partner_category(int train1, int train2) {
  for (const Partner& p : kPartners)
    if (p.train1 == train1 && p.train2 == train2) return p.train3;
  return std::nullopt;
}

int shuffle_swaps(int card_set_level) { return card_set_level >= 2 && card_set_level <= 8 ? card_set_level + 1 : 2; }

std::optional<int> cards_to_match(int level) {
  if (level >= 1 && level <= 8) return level + 1;
  return std::nullopt;
}

std::optional<int> level_up_at(int clear_count) {
  // Equality, not a threshold: 30 gives level 3, but 31 gives nothing.
  for (const LevelStep& s : kLevelTable)
    if (s.clear_count == clear_count) return s.level;
  return std::nullopt;
}

int level_for_clear_count(int clear_count) {
  int level = 1;
  // No early exit, so the highest row reached wins: 79 gives 4 and 80 gives 5.
  for (const LevelStep& s : kLevelTable)
    if (clear_count >= s.clear_count) level = s.level;
  return level;
}

}  // namespace tp::deal
