// The banner of "AdMobObject": initialises the ads network when the scene starts and
// keeps one banner at the bottom of the screen, requested again when the app regains
// focus and, after a back-off, when a banner fails to load.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/engine/component.h"
#include "platform/engine/liveness.h"
#include "platform/engine/object_def.h"

namespace tp {

class AdBanner : public Component {
  TP_COMPONENT_NAMED(AdBanner, "GoogleAds")
 public:
  // Editor fields.
  ObjectRef canvas;            // parent of the test-mode notice
  Template testmode_popup;     // the test-mode notice
  bool ad_test_on = false;     // the test banner unit and the notice
  bool ad_banner_off = false;  // no initialisation and no banner at start
  bool gdpr_Off = false;       // read by the consent component: gather no consent
  // Build settings.
  std::string banner_unit_test;
  std::string banner_unit;

  // The current banner view; after destroy_banner it still names the destroyed one.
  BannerId bannerView = 0;

  // Replaces the banner by a new one at the bottom of the screen.
  void request_banner();
  void destroy_banner();

  // A failed banner is requested again after this many seconds, doubling from the first
  // to the last and back to the first once a banner loads.
  static constexpr double kFirstRetry = 1;
  static constexpr double kLongestRetry = 60;

  void on_enable() override;
  void on_disable() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_remove() override;
  void inspect(Inspector& in) override;

 private:
  void on_focus_change(bool has_focus);
  void on_banner_failed(BannerId banner);

  Liveness alive_;
  int focus_token_ = 0;
  ObjectRef notice_;  // placed once, however many requests test mode makes
  std::optional<double> retry_at_;
  double next_retry_ = kFirstRetry;
};

}  // namespace tp
