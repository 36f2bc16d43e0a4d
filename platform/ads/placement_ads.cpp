// The Ad Placement API and display units in front of the house ads.
#include "platform/ads/placement_ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads/break_outcome.h"

namespace tp {
namespace {

// Joins the keywords for the log line: the separator is left out while the text is still empty, so
// "a" and "b" give "a, b" and no keywords give an empty text.
std::string keyword_text(const AdRequest& request) {
  std::string out;
  for (const auto& k : request.keywords) out += (out.empty() ? "" : ", ") + k;
  return out;
}

std::string seconds_text(double s) { return std::to_string(static_cast<int>(std::lround(s))) + " s"; }

}  // namespace

PlacementAds::PlacementAds(EventLog& events, FallbackAds& house, std::unique_ptr<AdPage> page, WebAdSettings settings)
    : events_(events), house_(house), page_(std::move(page)), settings_(std::move(settings)) {
  // Without interstitials in the settings script_ stays None, so neither fall_back nor the script
  // timeout in pump can act.
  if (!settings_.interstitials()) return;
  // The state and the start time are set before the page is asked, because page_script_loaded and
  // page_api_ready are ignored unless script_ already says Loading or later.
  script_ = Script::Loading;
  script_asked_ = page_->seconds();
  page_->load_script(settings_.script, settings_.client, settings_.test);
  sound_ = page_->game_sound();
  page_->configure(*sound_);
}

PlacementAds::~PlacementAds() = default;

void PlacementAds::page_script_loaded() {
  // Acts only from Loading, so a notice that comes after page_api_ready or after the fallback
  // can't move the state backwards.
  if (script_ == Script::Loading) script_ = Script::Loaded;
}

void PlacementAds::page_script_failed(const std::string& why) { fall_back(why); }

void PlacementAds::page_api_ready() {
  // Loading is accepted as well as Loaded, so the two notices may come in either order. After
  // Failed the answer is ignored and the house keeps serving.
  if (script_ == Script::Loading || script_ == Script::Loaded) script_ = Script::Ready;
}

void PlacementAds::fall_back(const std::string& why) {
  // Runs its body at most once: Failed is final, and None means no script was ever asked for.
  if (script_ == Script::Failed || script_ == Script::None) return;
  script_ = Script::Failed;
  events_.log("web ads: " + why + "; the house ads serve from now on");
  // script_ is already Failed here and the queue is emptied before the loop, so a load made from
  // within these calls goes straight to the house and can't disturb the iteration.
  for (auto& load : std::exchange(pending_, {}))
    house_.load_interstitial(load.unit, load.request, std::move(load.answer));
  // Only units still waiting for their status move over; a filled one stays on the page.
  for (auto& [id, banner] : banners_)
    if (banner.phase == BannerPhase::Asking) banner_to_house(id, banner, "display unit failed");
}

void PlacementAds::load_interstitial(const std::string& unit, const AdRequest& request, InterstitialAnswer answer) {
  if (!api_serves()) {
    house_.load_interstitial(unit, request, std::move(answer));
    return;
  }
  emit("interstitial request " + unit + " keywords " + keyword_text(request) + " (ad placement API)");
  // The answer waits here until answer_loads offers an ad or fall_back passes the request to the
  // house.
  pending_.push_back({unit, request, std::move(answer)});
}

void PlacementAds::answer_loads() {
  // All three must hold: the API is ready, the back-off is over and a load is waiting. Until then
  // the loads stay queued without an error.
  if (script_ != Script::Ready || page_->seconds() < offer_at_ || pending_.empty()) return;
  // The queue is swapped out first because an answer may ask for another ad at once; that load
  // lands in the fresh queue and waits for a later pump.
  for (auto& load : std::exchange(pending_, {})) {
    const InterstitialId id = next_id_++;
    interstitials_[id] = Interstitial{load.unit, {}, false, false, 0.0};
    emit("interstitial loaded " + load.unit + " ad placement API");
    if (load.answer) load.answer(id, "");
  }
}

bool PlacementAds::can_show(InterstitialId id) const {
  // One ad at a time, whichever network brought it.
  if (breaking_ || house_.showing_interstitial()) return false;
  if (!own(id)) return house_.can_show(id);
  const auto it = interstitials_.find(id);
  return it != interstitials_.end() && !it->second.shown;
}

void PlacementAds::show(InterstitialId id) {
  if (!own(id)) {
    if (!breaking_) house_.show(id);
    return;
  }
  // From here the id is one of our own. It is marked as shown before anything is asked of the
  // page, so each ad gets one attempt, even if that attempt fails.
  auto it = interstitials_.find(id);
  if (it == interstitials_.end()) return;
  Interstitial& a = it->second;
  if (!can_show(id)) {
    emit("interstitial show refused " + a.unit + (a.shown ? ": already shown" : ": another ad is showing"));
    return;
  }
  a.shown = true;
  emit("interstitial show " + a.unit);
  if (script_ == Script::Failed) {
    // Loaded before the API went away: it fails to open, and the next comes from the house.
    emit("interstitial failed to open " + a.unit + ": the ad placement API does not serve");
    // The step captures the id and looks the ad up again when it runs, since the ad may be
    // destroyed before the next pump. The handler is copied before the call, so it stays alive
    // even if it destroys its own ad.
    steps_.later(0, [this, id] {
      auto found = interstitials_.find(id);
      if (found == interstitials_.end()) return;
      if (auto h = found->second.handlers.failed_to_open) h("the ad placement API does not serve");
    });
    return;
  }
  // breaking_ and the start time must be set before request_break: the page_* calls drop any id
  // that isn't breaking_, so an answer given inside the call would otherwise be lost.
  breaking_ = id;
  a.asked = page_->seconds();
  // NOTE: the API may answer inside this call (adBreakDone at once when it is not ready).
  page_->request_break(id, a.unit);
}

void PlacementAds::page_before_ad(int id) {
  auto it = interstitials_.find(id);
  // Drops a beforeAd for a break that has already ended, for a destroyed ad, or a repeated one.
  if (id != breaking_ || it == interstitials_.end() || it->second.opened) return;
  it->second.opened = true;
  if (!held_) {
    held_ = true;
    page_->hold_game(true);
  }
  emit("interstitial opened " + it->second.unit);
  steps_.later(0, [this, id] {
    auto found = interstitials_.find(id);
    if (found == interstitials_.end()) return;
    if (auto h = found->second.handlers.opened) h();
  });
}

void PlacementAds::page_after_ad(int id) {
  if (id == breaking_) release_hold();
}

void PlacementAds::page_break_done(int id, const std::string& break_status) {
  if (id == breaking_) end_break(id, break_status);
}

void PlacementAds::release_hold() {
  if (!held_) return;
  held_ = false;
  page_->hold_game(false);
}

void PlacementAds::end_break(InterstitialId id, const std::string& status) {
  // Cleared first, so a second adBreakDone, or one that comes after the timeout in pump, finds no
  // matching break and is ignored.
  breaking_ = 0;
  release_hold();  // afterAd may not have come: the game never stays held
  auto it = interstitials_.find(id);
  if (it == interstitials_.end()) return;
  const std::string& unit = it->second.unit;
  const BreakOutcome outcome = break_outcome(status);
  if (outcome.shown) {
    // An ad seen: the network serves, and the next one may come at once.
    last_why_ = {};
    last_wait_ = 0;
    offer_at_ = page_->seconds();
    emit("interstitial closed " + unit + ": " + status);
    steps_.later(0, [this, id] {
      auto found = interstitials_.find(id);
      if (found == interstitials_.end()) return;
      if (auto h = found->second.handlers.closed) h();
    });
    return;
  }
  // The wait doubles only while the same reason repeats. "noAdPreloaded" in a row gives 5, 10, 20,
  // 40, 60 and then 60 seconds; a different reason starts again at its own first wait, and a shown
  // ad resets the count.
  const double wait = last_why_ == outcome.why && last_wait_ > 0 ? std::min(last_wait_ * 2, outcome.longest_wait)
                                                                 : outcome.first_wait;
  last_why_ = outcome.why;
  last_wait_ = wait;
  offer_at_ = page_->seconds() + wait;
  const std::string error = status + " (" + std::string(outcome.why) + ")";
  emit("interstitial failed to open " + unit + ": " + error + "; the next ad in " + seconds_text(wait));
  steps_.later(0, [this, id, error] {
    auto found = interstitials_.find(id);
    if (found == interstitials_.end()) return;
    if (auto h = found->second.handlers.failed_to_open) h(error);
  });
}

double PlacementAds::wait_seconds() const {
  // Clamped at zero, because offer_at_ lies in the past once the back-off is over.
  return std::max(0.0, offer_at_ - page_->seconds());
}

void PlacementAds::set_interstitial_handlers(InterstitialId id, InterstitialHandlers handlers) {
  if (!own(id)) {
    house_.set_interstitial_handlers(id, std::move(handlers));
    return;
  }
  if (auto it = interstitials_.find(id); it != interstitials_.end()) it->second.handlers = std::move(handlers);
}

void PlacementAds::destroy_interstitial(InterstitialId id) {
  if (!own(id)) {
    house_.destroy_interstitial(id);
    return;
  }
  auto it = interstitials_.find(id);
  if (it == interstitials_.end()) return;
  // Destroying the ad of the running break ends that break here, so the game is let go at once and
  // the page's later answers for this id are ignored.
  if (breaking_ == id) {
    breaking_ = 0;
    release_hold();
  }
  emit("interstitial destroyed " + it->second.unit);
  interstitials_.erase(it);
}

BannerId PlacementAds::create_banner(const std::string& unit, AdSize size, AdPosition position) {
  // The house banner's record is made with every banner: it stands in whenever the
  // display unit cannot serve.
  const BannerId id = house_.create_banner(unit, size, position);
  banners_[id] = Banner{unit, size, {}, {}, BannerPhase::Idle, 0.0, std::nullopt};
  return id;
}

void PlacementAds::set_banner_handlers(BannerId id, BannerHandlers handlers) {
  // Both sides get the handlers: this copy reports a filled display unit, the house's copy is for
  // when its banner stands in.
  if (auto it = banners_.find(id); it != banners_.end()) it->second.handlers = handlers;
  house_.set_banner_handlers(id, std::move(handlers));
}

void PlacementAds::load_banner(BannerId id, const AdRequest& request) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  Banner& b = it->second;
  // Kept so that banner_to_house can repeat the same request later.
  b.request = request;
  if (!settings_.banner() || script_ == Script::Failed) {
    b.phase = BannerPhase::House;
    house_.load_banner(id, request);
    return;
  }
  emit("banner request " + b.unit + " " + std::to_string(b.size.width) + "x" + std::to_string(b.size.height) +
       " bottom keywords " + keyword_text(request) + " (display unit " + settings_.banner_slot + ")");
  b.phase = BannerPhase::Asking;
  b.asked = page_->seconds();
  b.placed = banner_box(b);
  page_->show_banner(id, settings_.client, settings_.banner_slot, settings_.test, *b.placed);
}

void PlacementAds::page_banner_status(int id, const std::string& ad_status) {
  auto it = banners_.find(id);
  // Only a waiting unit takes a status, so one that comes after the house banner took over changes
  // nothing. A status other than the two below leaves the unit waiting for the timeout in pump.
  if (it == banners_.end() || it->second.phase != BannerPhase::Asking) return;
  Banner& b = it->second;
  if (ad_status == "filled") {
    b.phase = BannerPhase::Filled;
    emit("banner loaded " + b.unit + " display unit");
    steps_.later(0, [this, id] {
      auto found = banners_.find(id);
      if (found == banners_.end()) return;
      if (auto h = found->second.handlers.loaded) h();
    });
  } else if (ad_status == "unfilled") {
    banner_to_house(id, b, "display unit unfilled");
  }
}

void PlacementAds::banner_to_house(BannerId id, Banner& b, const std::string& why) {
  page_->remove_banner(id);
  // An empty box means no unit is on the page: pump then stops placing it and destroy_banner
  // doesn't remove it twice.
  b.placed.reset();
  b.phase = BannerPhase::House;
  emit("banner " + why + " " + b.unit + ": the house banner stands in");
  house_.load_banner(id, b.request);
}

void PlacementAds::destroy_banner(BannerId id) {
  auto it = banners_.find(id);
  if (it != banners_.end()) {
    if (it->second.placed) page_->remove_banner(id);
    banners_.erase(it);
  }
  house_.destroy_banner(id);
}

ScreenBox PlacementAds::banner_box(const Banner& b) const {
  // Where the house banner stands: bottom middle at 3 reference pixels a dp, the
  // reference 1920x1080 fitted to the screen.
  const float per_dp = 1080.0f / kAdScreenHeightDp;
  // The smaller ratio wins, so the reference fits whole. On a 1280x720 screen fit is 2/3, and a
  // 320x50 dp banner becomes 640x100 pixels centred at (640, 50).
  const float fit = std::min(screen_.width / 1920.0f, screen_.height / 1080.0f);
  const Vec2 size{b.size.width * per_dp * fit, b.size.height * per_dp * fit};
  return {{screen_.width / 2, size.y / 2}, size};
}

void PlacementAds::pump(Overlay& overlay) {
  // The screen is read first so that the banner boxes worked out below follow this frame's size.
  screen_ = overlay.screen();
  house_.pump(overlay);
  steps_.advance();
  const double now = page_->seconds();
  // One limit covers both stages, counted from the request: a script that loads after 12 seconds
  // leaves the API 3 to answer.
  if ((script_ == Script::Loading || script_ == Script::Loaded) && now - script_asked_ > kScriptSeconds)
    fall_back(script_ == Script::Loading ? "the ad script did not load in 15 s"
                                         : "the ad placement API did not answer in 15 s");
  if (breaking_) {
    const auto it = interstitials_.find(breaking_);
    // Only a break that hasn't opened can time out here; once beforeAd has come, the ad may stay
    // up longer than the limit.
    if (it != interstitials_.end() && !it->second.opened && now - it->second.asked > kBreakSeconds)
      end_break(breaking_, "timeout");
  }
  if (api_serves()) {
    const bool sound = page_->game_sound();
    // adConfig is told again only when the sound setting has changed since the last call, not on
    // every frame.
    if (sound != sound_) {
      sound_ = sound;
      page_->configure(sound);
    }
  }
  // Runs after the timeouts, so a fallback or a new back-off from this same frame already counts.
  answer_loads();
  for (auto& [id, b] : banners_) {
    if (!b.placed) continue;
    if (b.phase == BannerPhase::Asking && now - b.asked > kBannerSeconds) {
      banner_to_house(id, b, "display unit did not answer");
      // The unit has just been removed, so it must not be given a new box below.
      continue;
    }
    b.placed = banner_box(b);
    page_->place_banner(id, *b.placed);
  }
}

}  // namespace tp
