// The web networks' page calls and the page's answers.
#include "platform/web/web_networks.h"

#include <cmath>
#include <emscripten/emscripten.h>
#include <map>
#include <optional>

#include "platform/web/web_api.h"

namespace tp::web {
namespace {

// What the page's answers are, as the JavaScript numbers them.
enum AdAnswer { kScriptLoaded, kScriptFailed, kApiReady, kBeforeAd, kAfterAd, kBreakDone, kBannerStatus };
// The values are part of the contract with the JavaScript, which sends 0 for a failed platform and
// 1 or 2 for a reopening that worked or not. A name put in between would shift the later ones.
enum ConsentAnswer { kPlatformFailed, kReopened, kReopenRefused };

// Turns the ad network's requests into JavaScript calls and keeps the banners' places. Its own
// address goes out with the script request and comes back as `page` in tpw_ads_event(), which
// casts it to this very type, so the object must stay at that address while answers can arrive.
class WebAdPage final : public AdPage {
 public:
  explicit WebAdPage(Browser& browser) : browser_(browser) {}
  PlacementAds* owner = nullptr;  // set once the network is made; the page answers it

  void load_script(const std::string& address, const std::string& client, bool test) override {
    tpw_ads_load(this, address.c_str(), client.c_str(), test ? 1 : 0);
  }
  void configure(bool sound) override { tpw_ads_configure(sound ? 1 : 0); }
  void request_break(int id, const std::string& name) override { tpw_ads_break(id, name.c_str()); }
  void hold_game(bool held) override { browser_.hold(held); }
  bool game_sound() const override { return browser_.sound_on(); }
  double seconds() const override { return emscripten_get_now() / 1000; }
  void show_banner(int id, const std::string& client, const std::string& slot, bool test, ScreenBox area) override {
    const PageBox p = page_box(area);
    tpw_ads_banner_show(id, client.c_str(), slot.c_str(), test ? 1 : 0, p.left, p.top, p.width, p.height);
    placed_[id] = p;
  }
  void place_banner(int id, ScreenBox area) override {
    // Every frame: the game's screen moves in the page on a resize, a turn or a change
    // of the safe area even where its own pixels stay the same.
    const PageBox p = page_box(area);
    // Both sides are already rounded by page_box(), so a banner that has not moved by a visible
    // step costs no call into the page.
    if (placed_[id] == p) return;
    placed_[id] = p;
    tpw_ads_banner_place(id, p.left, p.top, p.width, p.height);
  }
  void remove_banner(int id) override {
    placed_.erase(id);
    tpw_ads_banner_remove(id);
  }

 private:
  struct PageBox {
    double left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PageBox&, const PageBox&) = default;
  };
  // The engine's y grows upward, so the top edge is the center plus half the height. A box
  // centered at (0, -4) with size (6, 2) has its top left at (-3, -3) and its bottom right at (3,
  // -5) before page_point() converts both corners. Width and height are then the differences
  // between the converted corners.
  PageBox page_box(ScreenBox a) const {
    const Vec2 top_left = browser_.page_point({a.center.x - a.size.x / 2, a.center.y + a.size.y / 2});
    const Vec2 bottom_right = browser_.page_point({a.center.x + a.size.x / 2, a.center.y - a.size.y / 2});
    // Rounds to tenths of a pixel, 12.34 to 12.3, so that tiny float differences seldom count as a
    // move in place_banner().
    auto r = [](float v) { return std::round(v * 10) / 10.0; };
    return {r(top_left.x), r(top_left.y), r(bottom_right.x - top_left.x), r(bottom_right.y - top_left.y)};
  }
  Browser& browser_;
  // The box last sent to the page for each banner id.
  std::map<int, PageBox> placed_;
};

class WebConsentPage final : public ConsentPage {
 public:
  TcfConsent* owner = nullptr;
  void load_platform(const std::string& address) override { tpw_consent_load(this, address.c_str()); }
  void reopen(const std::string& command) override { tpw_consent_reopen(this, command.c_str()); }
};

// The JavaScript side has only an int to say "unknown" with: -1 gives no value, 0 false and 1
// true.
std::optional<bool> truth_of(int v) {
  if (v < 0) return std::nullopt;
  return v != 0;
}

}  // namespace

std::unique_ptr<PlacementAds> make_web_ads(EventLog& events, FallbackAds& house, Browser& browser,
                                           WebAdSettings settings) {
  auto page = std::make_unique<WebAdPage>(browser);
  // Taken before the move below empties `page`. Moving the unique_ptr hands over ownership but
  // leaves the object where it is, so the reference still holds afterwards.
  WebAdPage& p = *page;
  auto ads = std::make_unique<PlacementAds>(events, house, std::move(page), std::move(settings));
  p.owner = ads.get();  // the page answers later, never inside the constructor
  return ads;
}

std::unique_ptr<TcfConsent> make_web_consent(EventLog& events, FallbackConsent& house, WebConsentSettings settings) {
  auto page = std::make_unique<WebConsentPage>();
  WebConsentPage& p = *page;
  auto consent = std::make_unique<TcfConsent>(events, house, std::move(page), std::move(settings));
  // Until this is set, the consent callbacks find a null owner and drop their answer.
  p.owner = consent.get();
  return consent;
}

}  // namespace tp::web

extern "C" EMSCRIPTEN_KEEPALIVE void tpw_ads_event(void* page, int answer, int id, char* text) {
  // Takes the text before the owner is looked at, so the malloc'd string is freed on the early
  // return too.
  const std::string t = tp::web::take_js_string(text);
  auto* owner = static_cast<tp::web::WebAdPage*>(page)->owner;
  if (!owner) return;
  using namespace tp::web;
  switch (answer) {
    case kScriptLoaded: owner->page_script_loaded(); break;
    case kScriptFailed: owner->page_script_failed(t); break;
    case kApiReady: owner->page_api_ready(); break;
    case kBeforeAd: owner->page_before_ad(id); break;
    case kAfterAd: owner->page_after_ad(id); break;
    case kBreakDone: owner->page_break_done(id, t); break;
    case kBannerStatus: owner->page_banner_status(id, t); break;
    default: break;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void tpw_consent_event(void* page, int answer, char* text) {
  const std::string t = tp::web::take_js_string(text);
  auto* owner = static_cast<tp::web::WebConsentPage*>(page)->owner;
  if (!owner) return;
  using namespace tp::web;
  if (answer == kPlatformFailed) owner->page_failed(t);
  // One call reports both outcomes: kReopened passes true, kReopenRefused false.
  if (answer == kReopened || answer == kReopenRefused) owner->page_reopened(answer == kReopened);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tpw_consent_tc_data(void* page, int success, int gdpr_applies, int purpose1,
                                                         char* cmp_status, char* event_status) {
  tp::TcfSignal s;
  s.success = success != 0;
  s.gdpr_applies = tp::web::truth_of(gdpr_applies);
  s.purpose1 = tp::web::truth_of(purpose1);
  // Both strings are taken whether or not there is an owner, since taking them is what frees them.
  s.cmp_status = tp::web::take_js_string(cmp_status);
  s.event_status = tp::web::take_js_string(event_status);
  if (auto* owner = static_cast<tp::web::WebConsentPage*>(page)->owner) owner->page_tc_data(s);
}
