// The keys of the launch records: the first-launch mark and the day record that the
// start-day check reads, and the heart and test keys the title's start button resets.
// Their names are what saved files hold; a new launch key is added here.
#pragma once

namespace tp::launch_keys {

// In the preferences store.
inline constexpr const char* kLaunched = "kidou";         // 1 once the intro has run
inline constexpr const char* kSavedHeart = "SaveHeart";   // reset to 0 at a test start
inline constexpr const char* kTodayTicks = "today_save";  // the reset day, as date ticks

// In the save file.
inline constexpr const char* kStartCount = "kidouCount";  // 1 once the main scene has started
inline constexpr const char* kLastStartDay = "todayNow";  // the calendar day of the last start
inline constexpr const char* kHeartCount = "heartCount";  // reset to 0 at a test start
inline constexpr const char* kEasyDone = "easyS_sumi";    // reset to false at a test start

}  // namespace tp::launch_keys
