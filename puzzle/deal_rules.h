// The numbers behind a deal and a clear: which category train 3 takes, how many swaps a
// shuffle level makes, what the fixed-count label shows, and the level table.
#pragma once

#include <optional>

namespace tp::deal {

inline constexpr int kCategories = 3;
inline constexpr int kClearCountCap = 231;
inline constexpr int kMaxLevel = 8;  // levels run from 1 to 8

// The category of train 3 given those of trains 1 and 2 (distinct, each 0 to 2);
// nullopt for a pair the table does not hold.
std::optional<int> partner_category(int train1, int train2);

// Swaps made by one shuffle: level + 1 for levels 2 to 8, otherwise 2.
int shuffle_swaps(int card_set_level);

// The fixed-count label's number for a level of 1 to 8 (level + 1); nullopt leaves the
// label as it was.
std::optional<int> cards_to_match(int level);

// The level a clear sets when it brings the clear count to exactly `clear_count`.
std::optional<int> level_up_at(int clear_count);

// The level that the clears up to `clear_count` have reached from a fresh start.
int level_for_clear_count(int clear_count);

}  // namespace tp::deal
