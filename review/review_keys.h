// The keys of the rating prompt's record in the save file. Their names are what saved
// files hold.
#pragma once

namespace tp::review_keys {

inline constexpr const char* kStarts = "kidou_rev";  // main-scene starts counted, 0 to 3
inline constexpr const char* kReviewed = "review";   // 1 once the player has reviewed

}  // namespace tp::review_keys
