// Which addresses the game hands to the system (the desktop's browser, a new browser
// tab): only the pages of the maker's hosts and the game's own store page, as the game's
// settings name them. Any other string, however it got there, is refused, so nothing
// can make the game open an arbitrary address or a local program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp {

class Settings;

class UrlPolicy {
 public:
  UrlPolicy(std::string maker_site_host, std::string maker_form_host, std::string store_package_id);
  // Reads "maker_site_host", "maker_form_host" and "store_package_id".
  static UrlPolicy from_settings(const Settings& settings);

  // The address to open for `url`, or nothing when it is not allowed. The store's
  // "market://details?id=..." has no handler on a desktop and becomes the store's web page.
  std::optional<std::string> resolve(std::string_view url) const;

 private:
  std::string site_host_;
  std::string form_host_;
  std::string package_id_;
};

}  // namespace tp
