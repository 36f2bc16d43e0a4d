// How the stand-in ad and consent networks answer, described once. The settings give a
// run's first answers ("ads_fill", "ads_open_fails", "consent_region", "consent_status",
// "consent_update_error", "consent_form_error"); the runner's `ads` and `consent`
// commands change them for the rest of the run, a restart included (the networks, like
// the device, outlive the app). An answer left unsaid is the network's own default.
#pragma once

#include <optional>

#include "house/house_ads.h"
#include "house/house_consent.h"
#include "platform/ads/consent_service.h"
#include "platform/system/settings.h"

namespace tp::app {

struct NetworkAnswers {
  std::optional<bool> fill;        // an ad request is filled
  std::optional<bool> open_fails;  // a loaded interstitial fails to open
  std::optional<ConsentRegion> region;
  // The status of a player with no stored answer; nullopt inside: the region's own.
  std::optional<std::optional<ConsentStatus>> status;
  std::optional<bool> update_error;  // the consent information update fails
  std::optional<bool> form_error;    // the consent form fails to load

  // The settings' answers; throws SettingsError for a value that names nothing.
  static NetworkAnswers from_settings(const Settings& settings);
  // Tells the networks every answer given.
  void apply(HouseAds& ads, HouseConsent& consent) const;
};

}  // namespace tp::app
