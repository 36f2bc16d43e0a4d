// The desktop's and the browser's ads network: our own house ads, served with the
// timing and the events of a mobile ads SDK and drawn through the engine's overlay, so
// every backend that draws the scene shows them. The engine pumps it as a frame service.
//
// Answers come in later frames (initialisation 1 frame, a banner 3, an interstitial 6,
// an interstitial's opening 1). A loaded banner is drawn at the bottom of the screen at
// its anchored adaptive size and takes the presses that land on it. A shown interstitial
// covers the screen at once, takes every press, and closes with its own button. Every request,
// answer, show and close is an `ad:` event with the unit identifier.
//
// How the network answers is a setting that can change while the game runs: fill or no
// fill, and whether a shown interstitial fails to open.
#pragma once

#include <map>
#include <string>

#include "platform/ads/frame_steps.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/fallback_networks.h"
#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"
#include "platform/engine/input.h"
#include "platform/engine/object_ref.h"
#include "platform/system/device.h"

namespace tp {

class HouseAds final : public FallbackAds {
 public:
  HouseAds(EventLog& events, const Device& device) : events_(events), device_(device) {}

  void set_fill(bool fill) { fill_ = fill; }
  void set_open_fails(bool fails) { open_fails_ = fails; }

  void set_events_on_main_thread(bool on) override;
  void initialize(std::function<void()> on_complete) override;
  AdSize anchored_adaptive_banner_size() const override;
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
  void scene_unloaded() override;

  // For tests: banner views that exist (created and not destroyed), and the one drawn.
  int live_banners() const { return static_cast<int>(banners_.size()); }
  int live_interstitials() const { return static_cast<int>(interstitials_.size()); }
  bool showing_interstitial() const override { return showing_ != 0; }
  // The anchored adaptive height in dp for a screen of this many dp.
  static int adaptive_height(float width_dp, float height_dp);
  // The screen is taken as a phone held sideways, 360 dp high.
  static constexpr float kScreenHeightDp = kAdScreenHeightDp;

 private:
  struct Banner {
    std::string unit;
    AdSize size;
    BannerHandlers handlers;
    bool loaded = false;
    int picture = 0;
    ObjectRef view;
  };
  struct Interstitial {
    std::string unit;
    InterstitialHandlers handlers;
    bool shown = false;
    int picture = 0;
    ObjectRef view;
  };
  void later(int frames, Callback<void()> step);
  void emit(std::string text) { events_.emit(EventKind::Ad, std::move(text)); }
  void draw_banner(Overlay& overlay, Banner& banner);
  void draw_interstitial(Overlay& overlay, InterstitialId id, Interstitial& ad);
  void hide(ObjectRef& view);
  void close(InterstitialId id);
  bool japanese() const { return device_.language() == "ja"; }

  EventLog& events_;
  const Device& device_;
  bool fill_ = true;
  bool open_fails_ = false;
  bool main_thread_ = false;
  ScreenSize screen_{1920, 1080};
  // The overlay over the scene now loaded, from its first pump to its end (see
  // scene_unloaded): a shown interstitial covers the scene at once, in the frame that
  // asked for it.
  Overlay* overlay_ = nullptr;
  FrameSteps steps_;
  int next_id_ = 1;
  int next_picture_ = 0;
  std::map<BannerId, Banner> banners_;
  std::map<InterstitialId, Interstitial> interstitials_;
  InterstitialId showing_ = 0;
};

}  // namespace tp
