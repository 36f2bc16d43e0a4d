// House ads served like a mobile network's: the timing of the answers, the banner and
// interstitial views drawn through the overlay, and the event lines.
#include "house/house_ads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/object_def.h"
#include "platform/engine/visuals.h"

namespace tp {
namespace {

// Delays counted in pumped frames, handed to later(): each answer comes after the call that asked
// for it has returned, so a caller can finish setting up its handlers or its own state first.
constexpr int kInitFrames = 1;
constexpr int kBannerFrames = 3;
constexpr int kInterstitialFrames = 6;
constexpr int kOpenFrames = 1;
constexpr const char* kNoFill = "No fill.";
constexpr const char* kOpenFailed = "The ad could not be shown.";

// Our own games, advertised in our own slots.
struct HouseAd {
  const char* slogan_j;
  const char* slogan_e;
};
// The index into this table also picks the artwork: entry 0 goes with ads/house_banner_1 and
// ads/house_interstitial_1. A new entry therefore needs both pictures under the next number. The
// slogans are drawn as text, so the language is chosen when the view is built.
constexpr HouseAd kHouseAds[] = {
    {"新幹線をならべよう！ 「しんかんせんパズル」", "Line up the bullet trains! Shinkansen Puzzle"},
    {"ふみきりをタッチ！ 「カンカンふみきり」", "Tap the level crossing! Kan-Kan Crossing"},
    {"いろんな電車があつまる 「でんしゃ図鑑」", "Every train in one book: Train Picture Book"},
};
constexpr int kHouseAdCount = static_cast<int>(std::size(kHouseAds));

// Joins the keywords for the event line: {"train", "kids"} gives "train, kids", and a request
// without keywords gives an empty text.
std::string keyword_text(const AdRequest& request) {
  std::string out;
  for (const auto& k : request.keywords) out += (out.empty() ? "" : ", ") + k;
  return out;
}

// The mark every house ad carries in its top left corner.
ObjectDef ad_badge(Vec3 at, bool japanese) {
  return ObjectDef("AdBadge")
      .at(at)
      .add<Image>([](Image& i) {
        i.picture = "ads/ad_badge";
        i.size = {112, 52};
      })
      .child(overlay_label("AdBadgeText", {}, japanese ? "広告" : "Ad", kSmallestFontSize, {112, 52},
                           {0.17f, 0.18f, 0.23f, 1}));
}

}  // namespace

// For a 640 x 360 dp screen the cap is min(90, 54) = 54 and the width asks for 640 / 6.4 = 100, so
// the height is 54. The floor of 50 is applied last and so wins over both: a width of 300 dp asks
// for 47 and still gets 50.
int HouseAds::adaptive_height(float width_dp, float height_dp) {
  // Never more than 90 dp or 15 % of the screen's height, never less than 50 dp; on a
  // narrow screen the banner keeps roughly the 6.4:1 of the classic sizes.
  const float cap = std::min(90.0f, std::floor(0.15f * height_dp));
  const float by_width = std::round(width_dp / 6.4f);
  return static_cast<int>(std::max(50.0f, std::min(cap, by_width)));
}

void HouseAds::set_events_on_main_thread(bool on) {
  // Logged on the change from off to on, so repeating the call adds no second line.
  if (on && !main_thread_) emit("events on the main thread");
  main_thread_ = on;
}

// Queued steps move on in pump(), so without pumping no answer arrives.
void HouseAds::later(int frames, Callback<void()> step) { steps_.later(frames, std::move(step)); }

void HouseAds::initialize(std::function<void()> on_complete) {
  emit("initialize");
  later(kInitFrames, [this, on_complete = std::move(on_complete)] {
    emit("initialization complete");
    if (on_complete) on_complete();
  });
}

// Works from the screen size of the latest pump, or 1920 x 1080 before the first one. With 360 dp
// to the height, 1920 x 1080 has a density of 3 and is 640 dp wide, which gives a 640 x 54 banner.
AdSize HouseAds::anchored_adaptive_banner_size() const {
  const float density = screen_.height / kScreenHeightDp;
  const float width_dp = std::floor(screen_.width / density);
  return {static_cast<int>(width_dp), adaptive_height(width_dp, kScreenHeightDp)};
}

// Makes the record alone; nothing is drawn until a load has been answered with an ad. Banners and
// interstitials take their ids from the same counter, which starts at 1, so 0 stays free to mean
// "none".
BannerId HouseAds::create_banner(const std::string& unit, AdSize size, AdPosition) {
  const BannerId id = next_id_++;
  banners_[id] = Banner{unit, size, {}, false, 0, {}};
  return id;
}

void HouseAds::set_banner_handlers(BannerId banner, BannerHandlers handlers) {
  if (auto it = banners_.find(banner); it != banners_.end()) it->second.handlers = std::move(handlers);
}

// The request is answered kBannerFrames later through the banner's handlers. The step keeps the id
// and looks the banner up again, because the record may have been erased in the meantime.
void HouseAds::load_banner(BannerId banner, const AdRequest& request) {
  auto it = banners_.find(banner);
  if (it == banners_.end()) return;
  const Banner& b = it->second;
  emit("banner request " + b.unit + " " + std::to_string(b.size.width) + "x" + std::to_string(b.size.height) +
       " bottom keywords " + keyword_text(request));
  // Taken now, so changing the fill setting while a request is on its way does not alter its
  // answer.
  const bool fill = fill_;
  later(kBannerFrames, [this, banner, fill] {
    auto found = banners_.find(banner);
    if (found == banners_.end()) return;  // destroyed before the answer came
    Banner& b = found->second;
    if (fill) {
      b.loaded = true;
      // The counter is shared with the interstitials and wraps over the table: 0, 1, 2, 0 and so
      // on. The event counts from 1, as the picture files do, so the first ad served is "house ad
      // 1".
      b.picture = next_picture_++ % kHouseAdCount;
      emit("banner loaded " + b.unit + " house ad " + std::to_string(b.picture + 1));
      // A copy: the handler may destroy the banner, and with it the stored handler.
      if (auto h = b.handlers.loaded) h();
    } else {
      // A failed request leaves `loaded` as it was, so a banner filled by an earlier request stays
      // up.
      emit("banner failed " + b.unit + ": " + kNoFill);
      if (auto h = b.handlers.failed) h(kNoFill);
    }
  });
}

// The view is hidden before the record is erased, since the record holds the only reference kept
// here to it. Answers still queued for this id find no record and end quietly.
void HouseAds::destroy_banner(BannerId banner) {
  auto it = banners_.find(banner);
  if (it == banners_.end()) return;
  emit("banner destroyed " + it->second.unit);
  hide(it->second.view);
  banners_.erase(it);
}

void HouseAds::load_interstitial(const std::string& unit, const AdRequest& request, InterstitialAnswer answer) {
  emit("interstitial request " + unit + " keywords " + keyword_text(request));
  const bool fill = fill_;
  // Unlike a banner, an interstitial has no record until this answer. Success passes a new id and
  // an empty text, failure passes 0 and the reason; the caller attaches its handlers to the id
  // afterwards.
  later(kInterstitialFrames, [this, unit, fill, answer = std::move(answer)] {
    if (!fill) {
      emit("interstitial failed " + unit + ": " + kNoFill);
      if (answer) answer(0, kNoFill);
      return;
    }
    const InterstitialId id = next_id_++;
    interstitials_[id] = Interstitial{unit, {}, false, next_picture_++ % kHouseAdCount, {}};
    emit("interstitial loaded " + unit + " house ad " + std::to_string(interstitials_[id].picture + 1));
    if (answer) answer(id, "");
  });
}

// Each interstitial can be shown once, and one at a time: `shown` is not reset after closing, nor
// after a failure to open.
bool HouseAds::can_show(InterstitialId ad) const {
  auto it = interstitials_.find(ad);
  return it != interstitials_.end() && !it->second.shown && showing_ == 0;
}

// Claims the screen at once and reports the opening a frame later. An unknown id is ignored
// without an event; a known one that cannot be shown is logged with the reason, and its handlers
// are not called.
void HouseAds::show(InterstitialId ad) {
  auto it = interstitials_.find(ad);
  if (it == interstitials_.end()) return;
  Interstitial& a = it->second;
  if (!can_show(ad)) {
    emit("interstitial show refused " + a.unit + (a.shown ? ": already shown" : ": another ad is showing"));
    return;
  }
  // Set ahead of the failure branch, so an ad that fails to open is used up as well and another
  // has to be loaded.
  a.shown = true;
  emit("interstitial show " + a.unit);
  if (open_fails_) {
    // On this path showing_ stays 0: nothing covers the screen, and another loaded ad can be shown
    // straight away.
    later(kOpenFrames, [this, ad] {
      auto found = interstitials_.find(ad);
      if (found == interstitials_.end()) return;
      emit("interstitial failed to open " + found->second.unit + ": " + kOpenFailed);
      // A copy: the handler loads the next ad, which destroys this one and its handlers.
      if (auto h = found->second.handlers.failed_to_open) h(kOpenFailed);
    });
    return;
  }
  // Set before the opened event, so a second show() in the same frame is refused.
  showing_ = ad;
  // With no overlay, as between a scene's end and the next pump, the drawing is left to pump(),
  // which finds showing_ set and the view empty.
  if (overlay_) draw_interstitial(*overlay_, ad, a);
  later(kOpenFrames, [this, ad] {
    auto found = interstitials_.find(ad);
    if (found == interstitials_.end()) return;
    emit("interstitial opened " + found->second.unit);
    if (auto h = found->second.handlers.opened) h();
  });
}

void HouseAds::close(InterstitialId id) {
  auto it = interstitials_.find(id);
  // An id other than the one showing is ignored, so a second tap on the close button neither logs
  // nor calls the handler again.
  if (it == interstitials_.end() || showing_ != id) return;
  hide(it->second.view);
  // Freed before the closed handler runs a frame later, so that handler can show another ad. The
  // record remains until destroy_interstitial().
  showing_ = 0;
  emit("interstitial closed " + it->second.unit);
  later(1, [this, id] {
    auto found = interstitials_.find(id);
    if (found == interstitials_.end()) return;
    if (auto h = found->second.handlers.closed) h();  // a copy, as above
  });
}

void HouseAds::set_interstitial_handlers(InterstitialId ad, InterstitialHandlers handlers) {
  if (auto it = interstitials_.find(ad); it != interstitials_.end()) it->second.handlers = std::move(handlers);
}

void HouseAds::destroy_interstitial(InterstitialId ad) {
  auto it = interstitials_.find(ad);
  if (it == interstitials_.end()) return;
  emit("interstitial destroyed " + it->second.unit);
  hide(it->second.view);
  // Destroying the ad on screen frees the slot without a closed event or handler; otherwise
  // can_show() would go on refusing every other ad.
  if (showing_ == ad) showing_ = 0;
  interstitials_.erase(it);
}

// Takes the record's own reference and empties it, because an empty view is what tells pump() to
// draw. Without an overlay the reference is simply dropped.
void HouseAds::hide(ObjectRef& view) {
  if (view && overlay_) overlay_->hide(view);
  view = {};
}

// Forgets the views but keeps the records, `loaded` and showing_, so the next pump draws the same
// banners and the open interstitial in the new scene.
void HouseAds::scene_unloaded() {
  overlay_ = nullptr;
  for (auto& [id, banner] : banners_) banner.view = {};
  for (auto& [id, ad] : interstitials_) ad.view = {};
}

void HouseAds::pump(Overlay& overlay) {
  // Screen and overlay are refreshed before the steps run, because a handler called from a step
  // may ask for the banner size or show an ad. Drawing follows the steps, so a banner answered in
  // this frame appears in this frame.
  screen_ = overlay.screen();
  overlay_ = &overlay;
  steps_.advance();
  // Views live in the scene now loaded; after a scene change they are drawn anew.
  for (auto& [id, banner] : banners_)
    if (banner.loaded && !banner.view) draw_banner(overlay, banner);
  if (showing_) {
    auto it = interstitials_.find(showing_);
    if (it != interstitials_.end() && !it->second.view) draw_interstitial(overlay, showing_, it->second);
  }
}

void HouseAds::draw_banner(Overlay& overlay, Banner& banner) {
  // The banner canvas fits the screen as every canvas does: 3 reference pixels a dp.
  const float per_dp = 1080.0f / kScreenHeightDp;
  // A 640 x 54 dp banner becomes 1920 x 162 reference pixels. Its centre then lies at y = -540 +
  // 81 = -459, which puts its lower edge on the bottom of the screen.
  const Vec2 size{banner.size.width * per_dp, banner.size.height * per_dp};
  const HouseAd& ad = kHouseAds[banner.picture];
  const bool ja = japanese();
  const Color ink{0.17f, 0.18f, 0.23f, 1};
  ObjectDef def = ObjectDef("AdBannerCanvas")
                      .add<Canvas>([](Canvas& c) { c.sort_order = 100; })
                      .child(ObjectDef("AdBanner")
                                 .at({0, -540 + size.y / 2, 0})
                                 .add<Image>([=, &banner](Image& i) {
                                   i.picture = "ads/house_banner_" + std::to_string(banner.picture + 1);
                                   i.size = size;
                                 })
                                 .add<Button>([=](Button& b) {
                                   b.size = size;
                                   // Keeps a press on the banner from reaching the game beneath
                                   // it.
                                   b.shields_pointer = true;
                                 })
                                 .child(ad_badge({-size.x / 2 + 80, size.y / 2 - 36, 0}, ja))
                                 // Left of the train that the picture carries on its right.
                                 .child(overlay_label("AdSlogan", {-150, 0, 0}, ja ? ad.slogan_j : ad.slogan_e, 44,
                                                      {1100, size.y - 20}, ink)));
  // Keeping the view marks the banner as drawn; otherwise pump() would add another copy each
  // frame.
  banner.view = overlay.show(def);
}

// Called from show() when an overlay is at hand, otherwise from pump(). Its sort order of 200 lies
// above the banner's 100 and below the consent form's 300.
void HouseAds::draw_interstitial(Overlay& overlay, InterstitialId id, Interstitial& ad) {
  const HouseAd& house = kHouseAds[ad.picture];
  const bool ja = japanese();
  const Color white{1, 1, 1, 1};
  ObjectDef def = ObjectDef("AdInterstitialCanvas")
                      .add<Canvas>([](Canvas& c) { c.sort_order = 200; })
                      // The ad covers the screen as a phone's full-screen ad view would. Around
                      // its 16:9 picture, the margin of a wider or taller screen shows the
                      // game's background, as every screen of the game does there, not bars.
                      .child(ObjectDef("AdSurround").add<Image>([](Image& i) {
                        i.picture = "ui/main_bg";
                        i.size = kFullCover;
                      }))
                      .child(ObjectDef("AdInterstitial")
                                 .add<Image>([&ad](Image& i) {
                                   i.picture = "ads/house_interstitial_" + std::to_string(ad.picture + 1);
                                   i.size = {1920, 1080};
                                 })
                                 .add<Button>([](Button& b) {
                                   b.size = {1920, 1080};
                                   b.shields_pointer = true;
                                 })
                                 .child(ad_badge({-860, 490, 0}, ja))
                                 .child(overlay_label("AdSlogan", {0, -400, 0}, ja ? house.slogan_j : house.slogan_e,
                                                      60, {1600, 110}, white))
                                 .child(ObjectDef("AdCloseButton")
                                            .at({870, 470, 0})
                                            .add<Image>([](Image& i) {
                                              i.picture = "ads/close_button";
                                              i.size = {110, 110};
                                            })
                                            .add<Button>([this, id](Button& b) {
                                              // The tap area is larger than the 110 pixel picture
                                              // by 15 on each side. At y = 470 it reaches 470 + 70
                                              // = 540, exactly the top of the 1080 pixel picture.
                                              b.size = {140, 140};
                                              b.shields_pointer = true;
                                              b.back = Button::Back::Taps;  // as a phone's back button closes an ad
                                              // Holds the id and not the record, so a tap that
                                              // comes after the ad was destroyed finds nothing in
                                              // close().
                                              b.on_tap = [this, id] { close(id); };
                                            })));
  ad.view = overlay.show(def);
}

}  // namespace tp
