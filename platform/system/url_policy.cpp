// The allow-list of outbound addresses.
#include "platform/system/url_policy.h"

#include <algorithm>

#include "platform/system/settings.h"

namespace tp {

namespace {

// Characters of a plain path and query; no spaces, quotes, backslashes or controls.
bool path_char(char c) {
  // Ranges are compared by hand, so no locale plays a part, and a byte outside ASCII matches
  // nothing and is refused.
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  return std::string_view("-._~/?=&%+#").find(c) != std::string_view::npos;
}

bool host_matches(std::string_view host, const std::string& allowed) { return !allowed.empty() && host == allowed; }

}  // namespace

UrlPolicy::UrlPolicy(std::string site, std::string form, std::string package)
    : site_host_(std::move(site)), form_host_(std::move(form)), package_id_(std::move(package)) {}

UrlPolicy UrlPolicy::from_settings(const Settings& s) {
  return UrlPolicy(s.get_string("maker_site_host", ""), s.get_string("maker_form_host", ""),
                   s.get_string("store_package_id", ""));
}

std::optional<std::string> UrlPolicy::resolve(std::string_view url) const {
  // The whole string has to be equal, so an address with anything after the package id falls
  // through and fails the scheme tests below.
  if (!package_id_.empty() && url == "market://details?id=" + package_id_)
    return "https://play.google.com/store/apps/details?id=" + package_id_;

  std::string_view rest;
  if (url.starts_with("http://"))
    rest = url.substr(7);
  else if (url.starts_with("https://"))
    rest = url.substr(8);
  else
    return std::nullopt;

  const auto slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (!host_matches(host, site_host_) && !host_matches(host, form_host_)) return std::nullopt;
  if (!std::all_of(path.begin(), path.end(), path_char)) return std::nullopt;
  return std::string(url);
}

}  // namespace tp
