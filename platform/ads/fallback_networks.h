// The networks a real one stands in front of (the house ads and the house consent form):
// every call of the network and its frame, so that the real network can hand a request
// over whenever it cannot serve it, and pump the house network it stands in front of.
#pragma once

#include "platform/ads/ad_service.h"
#include "platform/ads/consent_service.h"
#include "platform/engine/frame_service.h"

namespace tp {

// The screen as the ad networks size their views: a phone held sideways, 360 dp high.
inline constexpr float kAdScreenHeightDp = 360;

class FallbackAds : public AdService, public FrameService {
 public:
  // Whether this network's interstitial stands over the game now.
  virtual bool showing_interstitial() const = 0;
};

class FallbackConsent : public ConsentService, public FrameService {};

}  // namespace tp
