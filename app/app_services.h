// Everything beneath the scenes for one run of the app: the event log, the random
// generator, the device, the settings, the save file and the preferences store in the
// data folder, the sound output, the assets and the ad and consent networks (whose
// answers the settings "ads_…" and "consent_…" choose). Closing the app is destroying this
// object; starting it again is making a new one, which reads the stores from disk again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/stores/atomic_file.h"
#include "platform/headless/file_asset_store.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/house_consent.h"
#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"
#include "platform/services/services.h"

namespace tp::app {

struct ServicesConfig {
  std::filesystem::path assets_dir;
  std::filesystem::path data_dir;
  std::uint64_t seed = 1;
  std::vector<std::string> setting_overrides;  // KEY=VALUE
  Durability durability = Durability::Background;
};

// The settings file of `assets` with the --set overrides applied, every key of the game
// checked for its type. Throws SettingsError with a one-line reason.
Settings load_settings(const FileAssetStore& assets, const std::vector<std::string>& overrides);

// Sets how the ad and consent networks answer from the settings; throws SettingsError
// for a value that names nothing.
void apply_network_settings(const Settings& settings, HouseAds& ads, HouseConsent& consent);

class AppServices {
 public:
  // `observer` hears every event from the first one on (the stores may log while
  // loading). Throws SettingsError when the settings file is missing or bad, or an
  // override does not fit.
  AppServices(const ServicesConfig& config, EventLog::Listener observer,
              std::unique_ptr<AudioOut> audio = nullptr);
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  Services& services() { return *services_; }
  EventLog& events() { return events_; }
  BasicDevice& device() { return device_; }
  Random& random() { return random_; }
  const Settings& settings() const { return settings_; }
  JsonSaveFile& save() { return *save_; }
  JsonPrefsStore& prefs() { return *prefs_; }
  const FileAssetStore& assets() const { return assets_; }
  HouseAds& ads() { return *ads_; }
  HouseConsent& consent() { return *consent_; }

 private:
  EventLog events_;
  Random random_;
  BasicDevice device_;
  FileAssetStore assets_;
  Settings settings_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<JsonSaveFile> save_;
  std::unique_ptr<JsonPrefsStore> prefs_;
  std::unique_ptr<HouseAds> ads_;
  std::unique_ptr<HouseConsent> consent_;
  std::optional<Services> services_;
};

}  // namespace tp::app
