// The banner: start, requests, focus, and the retry after a failure.
#include "ads/ad_banner.h"

#include <algorithm>
#include <utility>

#include "ads/ad_keywords.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {

// Requests from the first frame, a regained focus, a due retry or an outside caller all go through
// request_banner, which swaps the held banner for a new one. Its handlers answer with the banner's
// id, and an answer counts only while that id is still bannerView. A failure sets retry_at_, which
// on_frame polls. The callbacks carry a watch on alive_ and do nothing once it has expired.
void AdBanner::on_enable() {
  focus_token_ = services().device.subscribe_focus([this, alive = alive_.watch()](bool has_focus) {
    if (!alive.expired()) on_focus_change(has_focus);
  });
}

void AdBanner::on_disable() {
  // The exchange zeroes the token, so a second disable finds nothing to unsubscribe.
  if (focus_token_) services().device.unsubscribe_focus(std::exchange(focus_token_, 0));
}

void AdBanner::on_first_frame() {
  services().ads.set_events_on_main_thread(true);
  if (ad_banner_off) {
    services().log("********************* 注意　広告バナー非表示");
    return;
  }
  services().ads.initialize({});  // the completion notice is not waited for
  request_banner();
}

void AdBanner::on_focus_change(bool has_focus) {
  if (has_focus) request_banner();
}

void AdBanner::request_banner() {
  AdService& ads = services().ads;
  if (ad_test_on && !notice_) notice_ = scene().instantiate(testmode_popup, canvas);
  const std::string& unit = ad_test_on ? banner_unit_test : banner_unit;
  if (bannerView) ads.destroy_banner(bannerView);
  const AdSize size = ads.anchored_adaptive_banner_size();
  bannerView = ads.create_banner(unit, size, AdPosition::Bottom);
  retry_at_.reset();  // this request replaces any retry still waiting
  // The handlers keep this copy while bannerView moves on, so a late load of a replaced banner
  // cannot reset the delay.
  const BannerId banner = bannerView;
  ads.set_banner_handlers(banner, {[this, alive = alive_.watch(), banner] {
                                     if (!alive.expired() && bannerView == banner) next_retry_ = kFirstRetry;
                                   },
                                   [this, alive = alive_.watch(), banner](const std::string&) {
                                     if (!alive.expired()) on_banner_failed(banner);
                                   }});
  // Loading comes last: the handlers must be in place before an answer can arrive.
  ads.load_banner(banner, banner_request(services().device));
}

void AdBanner::on_banner_failed(BannerId banner) {
  // An answer about a banner already replaced, or a second answer, changes nothing.
  if (banner != bannerView || retry_at_) return;
  retry_at_ = scene().time() + next_retry_;
  // Doubled only after use: failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds, 64
  // being cut to kLongestRetry.
  next_retry_ = std::min(next_retry_ * 2, kLongestRetry);
}

void AdBanner::on_frame() {
  // The slack absorbs rounding in the scene's time: a retry due at 1 also fires at 0.9999999999.
  if (retry_at_ && scene().time() + 1e-9 >= *retry_at_) request_banner();
}

void AdBanner::destroy_banner() {
  if (bannerView) services().ads.destroy_banner(bannerView);
}

void AdBanner::on_remove() {
  // The banner belongs to this component; it does not outlive it.
  destroy_banner();
}

void AdBanner::inspect(Inspector& in) {
  in.field("bannerView", bannerView);
  in.field("canvas", canvas);
  in.field("ad_test_on", ad_test_on);
  in.field("ad_banner_off", ad_banner_off);
  in.field("gdpr_Off", gdpr_Off);
  in.method("RequestBanner", [this] { request_banner(); });
  in.method("BannerDestroy", [this] { destroy_banner(); });
}

}  // namespace tp
