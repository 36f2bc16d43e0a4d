// Locale, network interfaces and local date from the system.
#include "platform/sdl/system_info.h"

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <sys/socket.h>

namespace tp::sdl {

// Reduces what the system reports to small values, asking afresh on every call and keeping no
// state. A locale name, from the environment or else from SDL, is cut at its first non-letter and
// lower-cased: "pt_BR" gives "pt", while "C.UTF-8" gives "c", which is too short and becomes "en".
// The interface list feeds reachability_of.
std::string language_of_locale(std::string_view locale) {
  std::string lang;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang.size() < 2 || lang.size() > 3 || lang == "c" || lang == "posix") return "en";
  return lang;
}

std::string system_language() {
  // The POSIX order: LC_ALL, then LC_MESSAGES, then LANG (SDL's list of preferred
  // locales put LANG's language first). Only without any of them is the system asked.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset, but the first non-empty one decides: LC_ALL=C gives "en"
    // even when LANG is ja_JP.
    if (const char* v = std::getenv(var); v && *v) return language_of_locale(v);
  }
  struct LocaleFree {
    void operator()(SDL_Locale* p) const { SDL_free(p); }
  };
  std::unique_ptr<SDL_Locale, LocaleFree> locales(SDL_GetPreferredLocales());
  // The list ends with an entry whose language is null, so this also catches an empty list.
  if (locales && locales.get()[0].language) return language_of_locale(locales.get()[0].language);
  return "en";
}

Reachability reachability_of(const std::vector<InterfaceInfo>& interfaces) {
  for (const auto& i : interfaces)
    if (i.up && !i.loopback && i.has_address) return Reachability::Local;
  return Reachability::None;
}

std::vector<InterfaceInfo> network_interfaces() {
  struct AddrsFree {
    void operator()(ifaddrs* p) const { freeifaddrs(p); }
  };
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return {};
  std::unique_ptr<ifaddrs, AddrsFree> list(raw);
  std::vector<InterfaceInfo> out;
  for (const ifaddrs* a = list.get(); a; a = a->ifa_next) {
    InterfaceInfo info;
    info.up = (a->ifa_flags & IFF_UP) != 0;
    info.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // getifaddrs gives an entry per address, and ifa_addr may be null; an interface can therefore
    // appear several times, with has_address differing.
    info.has_address = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    out.push_back(info);
  }
  return out;
}

Date today_local() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 126 and 0 become 2026 and 1.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tp::sdl
