// What the desktop tells about itself: the user's language, whether a local network is
// up, and today's date in local time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/date.h"
#include "platform/system/device.h"

namespace tp::sdl {

// The language part of a locale name: "ja_JP.UTF-8" → "ja", "en-US" → "en", "C" → "en".
std::string language_of_locale(std::string_view locale);
// The system's preferred language (SDL's locale list, then LC_ALL/LC_MESSAGES/LANG).
std::string system_language();

struct InterfaceInfo {
  bool up = false;
  bool loopback = false;
  bool has_address = false;  // an IPv4 or IPv6 address
};
// Local when some interface is up, not loopback and has an address; otherwise None.
// A desktop has no carrier data.
Reachability reachability_of(const std::vector<InterfaceInfo>& interfaces);
// The machine's interfaces as the system lists them now.
std::vector<InterfaceInfo> network_interfaces();

Date today_local();

}  // namespace tp::sdl
