// The browser's real ads network in front of the house ads: interstitials through the
// Ad Placement API (adBreak / adConfig) and the banner as a display ad unit laid over
// the banner's place, for the publisher id the settings name. The house ads stay the
// default and the fallback: without a publisher id everything goes to them and the page
// loads nothing; a script that does not load (blocked, offline) or does not answer is
// one log line, and from then on the house ads serve every request, those waiting
// included. An unfilled display unit (data-ad-status="unfilled") gives its place to the
// house banner.
//
// The Ad Placement API has no loading step: the adapter answers an interstitial load
// with an ad of its own once the API is ready and any back-off has passed, and showing
// it calls adBreak. beforeAd holds the game (frames and sound) at once and is the
// "opened" event; afterAd lets it go; adBreakDone's breakStatus decides between a
// closed interstitial and one that failed to open, and the back-off before the next
// (see break_outcome.h). Events and answers keep the house ads' shape and lines (`ad:`),
// the handlers run in a later frame as every network's do.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_page.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/frame_steps.h"
#include "platform/ads/fallback_networks.h"
#include "platform/ads/web_network_settings.h"
#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"

namespace tp {

class PlacementAds final : public AdService, public FrameService {
 public:
  // Starts loading the script at once when the settings name a publisher.
  PlacementAds(EventLog& events, FallbackAds& house, std::unique_ptr<AdPage> page, WebAdSettings settings);
  ~PlacementAds() override;

  void set_events_on_main_thread(bool on) override { house_.set_events_on_main_thread(on); }
  void initialize(std::function<void()> on_complete) override { house_.initialize(std::move(on_complete)); }
  AdSize anchored_adaptive_banner_size() const override { return house_.anchored_adaptive_banner_size(); }
  BannerId create_banner(const std::string& unit, AdSize size, AdPosition position) override;
  void set_banner_handlers(BannerId banner, BannerHandlers handlers) override;
  void load_banner(BannerId banner, const AdRequest& request) override;
  void destroy_banner(BannerId banner) override;
  void load_interstitial(const std::string& unit, const AdRequest& request, InterstitialAnswer answer) override;
  bool can_show(InterstitialId ad) const override;
  void show(InterstitialId ad) override;
  void set_interstitial_handlers(InterstitialId ad, InterstitialHandlers handlers) override;
  void destroy_interstitial(InterstitialId ad) override;
  void pump(Overlay& overlay) override;
  void scene_unloaded() override { house_.scene_unloaded(); }

  // The page's answers, at any moment between frames.
  void page_script_loaded();
  void page_script_failed(const std::string& why);
  void page_api_ready();
  void page_before_ad(int id);
  void page_after_ad(int id);
  void page_break_done(int id, const std::string& break_status);
  void page_banner_status(int id, const std::string& ad_status);

  // For tests: whether the API serves (false once the house ads took over), and the wait
  // before the next ad in seconds.
  bool api_serves() const { return script_ != Script::Failed && settings_.interstitials(); }
  double wait_seconds() const;

  // Seconds a script or the API may take to answer before the house ads take over, an
  // adBreak to begin (beforeAd) or end (adBreakDone) before it counts as timed out, and
  // a display unit to tell its status before the house banner takes its place.
  static constexpr double kScriptSeconds = 15;
  static constexpr double kBreakSeconds = 10;
  static constexpr double kBannerSeconds = 10;
  static constexpr int kOwnIds = 1'000'000;  // ids below are the house ads'

 private:
  enum class Script { None, Loading, Loaded, Ready, Failed };
  struct PendingLoad {
    std::string unit;
    AdRequest request;
    InterstitialAnswer answer;
  };
  struct Interstitial {
    std::string unit;
    InterstitialHandlers handlers;
    bool shown = false;
    bool opened = false;  // beforeAd came
    double asked = 0;
  };
  enum class BannerPhase { Idle, Asking, Filled, House };
  struct Banner {
    std::string unit;
    AdSize size;
    BannerHandlers handlers;
    AdRequest request;
    BannerPhase phase = BannerPhase::Idle;
    double asked = 0;
    std::optional<ScreenBox> placed;
  };

  static bool own(InterstitialId id) { return id >= kOwnIds; }
  void emit(std::string text) { events_.emit(EventKind::Ad, std::move(text)); }
  void fall_back(const std::string& why);
  void answer_loads();
  void end_break(InterstitialId id, const std::string& status);
  void release_hold();
  void banner_to_house(BannerId id, Banner& b, const std::string& why);
  ScreenBox banner_box(const Banner& b) const;

  EventLog& events_;
  FallbackAds& house_;
  std::unique_ptr<AdPage> page_;
  WebAdSettings settings_;
  Script script_ = Script::None;
  double script_asked_ = 0;
  FrameSteps steps_;
  ScreenSize screen_{1920, 1080};
  std::optional<bool> sound_;  // as last told to adConfig
  std::vector<PendingLoad> pending_;
  std::map<InterstitialId, Interstitial> interstitials_;
  InterstitialId next_id_ = kOwnIds;
  InterstitialId breaking_ = 0;  // adBreak asked, adBreakDone not yet come
  bool held_ = false;
  // The back-off: no ad is offered before this moment; the last failure's wait.
  double offer_at_ = 0;
  std::string_view last_why_;
  double last_wait_ = 0;
  std::map<BannerId, Banner> banners_;
};

}  // namespace tp
