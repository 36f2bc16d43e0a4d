// Which real networks a browser build uses, read from the settings: the Ad Placement
// API (interstitials) and an AdSense display unit (the banner) for a publisher id, and
// an IAB TCF v2.2 consent platform's script. Every id and address is a setting; an empty
// one means "none", and the house network serves instead. The page loads nothing from
// outside for a network that is not configured.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/settings.h"

namespace tp {

struct WebAdSettings {
  std::string client;       // "ca-pub-…"; empty: house ads only
  std::string script;       // the Ad Placement API's (and AdSense's) script address
  std::string banner_slot;  // the display unit's slot id; empty: the house banner
  bool test = false;        // the networks' test attributes (the game's own test mode)
  bool interstitials() const { return !client.empty(); }
  bool banner() const { return !client.empty() && !banner_slot.empty(); }
};

struct WebConsentSettings {
  std::string script;  // the consent platform's script address; empty: the house form
  std::string reopen;  // the __tcfapi command that opens its form again; empty: none
  bool configured() const { return !script.empty(); }
};

// From the settings "web_ads_client", "web_ads_script", "web_banner_slot", "ad_test_on",
// "web_consent_script" and "web_consent_reopen" (missing keys read as none). Throws
// SettingsError naming the key for an id or address of the wrong form: a script address
// must be https (plain http only for this machine, as a local test server is).
WebAdSettings web_ad_settings(const Settings& settings);
WebConsentSettings web_consent_settings(const Settings& settings);

}  // namespace tp
