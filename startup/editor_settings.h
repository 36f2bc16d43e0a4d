// Reading the build's switches and hosts into component fields as a scene is built.
// A scene built with settings that lack a key (a test's bare services) gets the
// editor default instead of failing.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/settings.h"

namespace tp {

inline bool setting_bool(const Settings& settings, std::string_view key, bool fallback = false) {
  return settings.has(key) ? settings.get_bool(key) : fallback;
}

inline std::string setting_string(const Settings& settings, std::string_view key) {
  return settings.has(key) ? settings.get_string(key) : std::string();
}

}  // namespace tp
