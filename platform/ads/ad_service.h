// The ads network as the game sees it, in the shape of a mobile ads SDK: initialisation
// with a completion notice, banner views that load or fail, interstitials that load and
// then open, close or fail to open. Every answer comes in a later frame, on the main
// thread, through the handlers the caller registered. A phone build puts the network's
// real SDK behind this interface; the desktop and the browser use HouseAds.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tp {

// The keywords of one request; their order carries no meaning.
struct AdRequest {
  std::vector<std::string> keywords;
};

// Density-independent pixels, as the SDKs measure banners.
struct AdSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Bottom };

// Handles the service hands out; 0 is none. A handle stays a valid value after the ad
// is destroyed (operations on it then do nothing).
using BannerId = int;
using InterstitialId = int;

struct BannerHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failed;
};

struct InterstitialHandlers {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const std::string& error)> failed_to_open;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // The option to deliver every ad event on the main thread; to be set before anything else.
  virtual void set_events_on_main_thread(bool on) = 0;
  // Answered once the initialisation is complete.
  virtual void initialize(std::function<void()> on_complete) = 0;

  // The anchored adaptive banner size for the current orientation at the full width.
  virtual AdSize anchored_adaptive_banner_size() const = 0;
  virtual BannerId create_banner(const std::string& unit, AdSize size, AdPosition position) = 0;
  virtual void set_banner_handlers(BannerId banner, BannerHandlers handlers) = 0;
  virtual void load_banner(BannerId banner, const AdRequest& request) = 0;
  virtual void destroy_banner(BannerId banner) = 0;

  // Answered once, with the ad (or 0) and an error text (empty for none).
  using InterstitialAnswer = std::function<void(InterstitialId ad, const std::string& error)>;
  virtual void load_interstitial(const std::string& unit, const AdRequest& request, InterstitialAnswer answer) = 0;
  virtual bool can_show(InterstitialId ad) const = 0;
  virtual void show(InterstitialId ad) = 0;
  virtual void set_interstitial_handlers(InterstitialId ad, InterstitialHandlers handlers) = 0;
  virtual void destroy_interstitial(InterstitialId ad) = 0;
};

}  // namespace tp
