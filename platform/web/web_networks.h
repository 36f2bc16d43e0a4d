// The page's side of the real web networks: the Ad Placement API and display units
// through js/library_tpw_ads.js, the TCF consent platform through
// js/library_tpw_consent.js. The JavaScript hands the page's callbacks straight back
// (tpw_ads_event, tpw_consent_event, tpw_consent_tc_data); what they mean is decided
// by PlacementAds and TcfConsent.
#pragma once

#include <memory>

#include "platform/ads/placement_ads.h"
#include "platform/ads/tcf_consent.h"
#include "platform/web/browser.h"

namespace tp::web {

// NOTE: the page keeps calling back into the networks made here for as long as it
// lives, which is as long as the game: they are made once and never replaced.
std::unique_ptr<PlacementAds> make_web_ads(EventLog& events, FallbackAds& house, Browser& browser,
                                           WebAdSettings settings);
std::unique_ptr<TcfConsent> make_web_consent(EventLog& events, FallbackConsent& house, WebConsentSettings settings);

}  // namespace tp::web
