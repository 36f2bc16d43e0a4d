// The progress record's keys in the save file, in the order they are read and written.
#pragma once

namespace tp::progress {

inline constexpr const char* kLevel = "level_save";
inline constexpr const char* kClearCount = "clear_count_save";
inline constexpr const char* kClearFlag = "clear_flag_save";
inline constexpr const char* kCardLockFlag = "cardLock_Flag_save";
inline constexpr const char* kClearCountLock = "clear_count_lock_save";
inline constexpr const char* kClearCountFull = "clear_count_full_save";
inline constexpr const char* kProvLevel = "prov_level_save";
inline constexpr const char* kCardSetLevel = "card_set_level_save";

}  // namespace tp::progress
