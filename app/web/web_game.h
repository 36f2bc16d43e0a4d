// Everything of one run in a browser tab: the services (event log, random generator,
// device, settings, the stores in localStorage, Web Audio, the data files), the browser
// backend and the engine on its first scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/headless/file_asset_store.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/house_consent.h"
#include "platform/services/services.h"
#include "platform/web/browser.h"
#include "platform/web/browser_stores.h"
#include "platform/web/local_storage.h"

namespace tp::app {

class WebGame {
 public:
  // Reads the data files under `data_dir` (built into the program). Throws
  // SettingsError or std::runtime_error with the reason.
  WebGame(const std::filesystem::path& data_dir, std::uint64_t seed);
  // Starts the intro scene and the frame loop.
  void start();

  const Engine& engine() const { return *engine_; }
  const web::Browser& browser() const { return *browser_; }
  const BasicDevice& device() const { return device_; }
  // The time each frame's engine step and drawing took since the last call, in ms.
  std::vector<double> take_frame_work();

 private:
  EventLog events_;
  Random random_;
  BasicDevice device_;
  FileAssetStore assets_;
  Settings settings_;
  web::LocalStorage storage_;
  std::unique_ptr<web::Browser> browser_;
  std::unique_ptr<web::BrowserSaveFile> save_;
  std::unique_ptr<web::BrowserPrefsStore> prefs_;
  std::unique_ptr<HouseAds> ads_;
  std::unique_ptr<HouseConsent> consent_;
  std::optional<Services> services_;
  std::unique_ptr<Engine> engine_;
  std::vector<double> frame_work_ms_;
};

}  // namespace tp::app
