// What the web ads adapter asks of the page it runs in: the Ad Placement API's script,
// adConfig() and adBreak(), display ad units laid over the game, and the game's frames
// and sound held while an ad is up. The browser backend implements it over its
// JavaScript; the page's answers come back through PlacementAds' page_* calls. Tests
// stand a recording page in its place.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace tp {

// A rectangle of the game's screen in pixels from its bottom left.
struct ScreenBox {
  Vec2 center;
  Vec2 size;
  friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

class AdPage {
 public:
  virtual ~AdPage() = default;
  // Adds the script at `address` for the publisher `client`, with the networks' test
  // attribute when `test`. Answered by page_script_loaded or page_script_failed.
  virtual void load_script(const std::string& address, const std::string& client, bool test) = 0;
  // adConfig({preloadAdBreaks: 'on', sound, onReady}); onReady answers page_api_ready.
  virtual void configure(bool sound) = 0;
  // adBreak({type: 'next', name, beforeAd, afterAd, adBreakDone}), its callbacks
  // answering page_before_ad, page_after_ad and page_break_done with `id`.
  virtual void request_break(int id, const std::string& name) = 0;
  // Stops the game's frames and mutes its sound (true), or lets them go on (false), at
  // once: the API shows its ad as soon as beforeAd returns.
  virtual void hold_game(bool held) = 0;
  // Whether the game's sound is on, for adConfig.
  virtual bool game_sound() const = 0;
  // The page's clock in seconds: waits and back-offs are the player's time, whatever the
  // frame rate.
  virtual double seconds() const = 0;
  // A display unit of `slot` laid over `area`; its data-ad-status answers
  // page_banner_status with `id`.
  virtual void show_banner(int id, const std::string& client, const std::string& slot, bool test, ScreenBox area) = 0;
  // The unit follows the game's screen (resizes, turns, safe areas) to `area`.
  virtual void place_banner(int id, ScreenBox area) = 0;
  virtual void remove_banner(int id) = 0;
};

}  // namespace tp
