// The web networks' settings, checked before anything is loaded from their addresses.
#include "platform/ads/web_network_settings.h"

#include <algorithm>
#include <cctype>

namespace tp {
namespace {

// Reads the ad and consent settings into plain structs and throws SettingsError for a value of the
// wrong form. Script addresses pass through checked_script, which has parse_address split them and
// plain_host check the host before it judges the scheme. Ids and the command name are checked by
// their characters. An empty value is accepted as none, so callers test for it before using
// digits, which refuses an empty string.
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A host name or address: letters, digits, dots and dashes (and a port after a colon).
bool plain_host(std::string_view host) {
  const auto colon = host.find(':');
  const std::string_view name = host.substr(0, colon);
  // A name with port 8080 passes; a colon with nothing after it fails, and so does a second colon,
  // because the port must be all digits.
  if (name.empty() || (colon != std::string_view::npos && !digits(host.substr(colon + 1)))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-'; });
}

struct Address {
  std::string scheme;
  std::string host;  // with its port
};

std::optional<Address> parse_address(std::string_view a) {
  const auto sep = a.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = a.substr(0, sep);
  const std::string_view rest = a.substr(sep + 3);
  // The host ends at the first slash, so a user name before an @ or a query directly after the
  // host stays in it and is refused by plain_host.
  const std::string_view host = rest.substr(0, rest.find('/'));
  if (!plain_host(host)) return std::nullopt;
  // Nothing that would leave the attribute or the query it is written into.
  if (std::any_of(a.begin(), a.end(), [](unsigned char c) {
        return c <= ' ' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c >= 0x7f;
      }))
    return std::nullopt;
  return Address{std::string(scheme), std::string(host)};
}

bool this_machine(std::string_view host) {
  // The port is dropped before an exact comparison, so a longer name that merely begins with
  // localhost does not match.
  const std::string_view name = host.substr(0, host.find(':'));
  return name == "localhost" || name == "127.0.0.1";
}

std::string checked_script(const Settings& s, std::string_view key, std::string_view fallback) {
  std::string address = s.get_string(key, fallback);
  // Returned before parsing, which would reject an empty address for lack of a scheme.
  if (address.empty()) return address;
  const auto a = parse_address(address);
  if (!a || !(a->scheme == "https" || (a->scheme == "http" && this_machine(a->host))))
    throw SettingsError("setting \"" + std::string(key) + "\": \"" + address +
                        "\" is not an https:// address (plain http:// only for localhost)");
  return address;
}

}  // namespace

WebAdSettings web_ad_settings(const Settings& s) {
  WebAdSettings w;
  w.client = s.get_string("web_ads_client", "");
  // The prefix is 7 characters long and is tested first, so substr(7) stays in range; the prefix
  // alone fails because digits refuses an empty rest.
  if (!w.client.empty() && !(w.client.starts_with("ca-pub-") && digits(std::string_view(w.client).substr(7))))
    throw SettingsError("setting \"web_ads_client\": \"" + w.client + "\" is not a publisher id (ca-pub- and digits)");
  w.script = checked_script(s, "web_ads_script", "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js");
  // Clearing the client turns off both interstitials() and banner(), even if a slot id is set.
  if (w.script.empty()) w.client.clear();  // nowhere to load the network from
  w.banner_slot = s.get_string("web_banner_slot", "");
  if (!w.banner_slot.empty() && !digits(w.banner_slot))
    throw SettingsError("setting \"web_banner_slot\": \"" + w.banner_slot + "\" is not a slot id (digits)");
  w.test = s.get_bool("ad_test_on", false);
  return w;
}

WebConsentSettings web_consent_settings(const Settings& s) {
  WebConsentSettings w;
  w.script = checked_script(s, "web_consent_script", "");
  w.reopen = s.get_string("web_consent_reopen", "");
  // Only letters and digits pass, so no quote, bracket or space reaches the page in the command.
  if (!w.reopen.empty() &&
      !std::all_of(w.reopen.begin(), w.reopen.end(), [](unsigned char c) { return std::isalnum(c) != 0; }))
    throw SettingsError("setting \"web_consent_reopen\": \"" + w.reopen + "\" is not a __tcfapi command name");
  return w;
}

}  // namespace tp
