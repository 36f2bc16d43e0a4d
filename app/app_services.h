// Everything beneath the scenes for one run of the game, assembled the same way for every
// front end: the event log, the random generator, the device, the settings (checked for
// their types), the assets, the ad and consent networks (whose answers the settings
// "ads_…" and "consent_…" choose), and what the front end hands in once the settings are
// read: its save file and preferences store, its sound output and where the consent
// answer is kept; and the player's notices. Closing the app is destroying this object;
// starting it again is making a new one, which reads the stores again. On the desktop the
// run owns its data folder from before the first read to its end, unless another copy of
// the game owns it (see data_folder.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "house/house_ads.h"
#include "house/house_consent.h"
#include "house/player_notice_panel.h"
#include "platform/ads/placement_ads.h"
#include "platform/ads/tcf_consent.h"
#include "platform/services/services.h"
#include "platform/stores/atomic_file.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/file_asset_store.h"
#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"

namespace tp::app {

struct ServicesConfig {
  std::filesystem::path assets_dir;
  std::filesystem::path data_dir;
  std::uint64_t seed = 1;
  std::vector<std::string> setting_overrides;  // KEY=VALUE
  Durability durability = Durability::Background;
  // The settings when the front end has read them already (with the overrides applied);
  // none: the services read them from the assets.
  std::optional<Settings> settings;
};

// What a front end hands the assembly.
struct FrontEndParts {
  std::unique_ptr<SaveFile> save;
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<AudioOut> audio;                   // none: silent
  std::unique_ptr<DocumentStorage> consent_storage;  // none: the consent answer lives in memory
  std::optional<DataFolder> folder;                  // the data folder's lock, held while the stores live
  // Real networks in front of the house ones (the browser's), each handed the house
  // network it falls back to; none: the house networks serve alone.
  std::function<std::unique_ptr<PlacementAds>(HouseAds& house)> ads;
  std::function<std::unique_ptr<TcfConsent>(HouseConsent& house)> consent;
};

// What the front end may use to make its parts: the services made before them.
struct FrontEndContext {
  EventLog& events;
  BasicDevice& device;
  const Settings& settings;
  const FileAssetStore& assets;
  PlayerNotices& notices;
};
using PartsMaker = std::function<FrontEndParts(const FrontEndContext&)>;

// The desktop's and the runner's parts: save.json, prefs.json and consent.json in
// `config.data_dir`, whose lock is taken before any of them is read, and `audio`.
PartsMaker file_parts(const ServicesConfig& config, std::unique_ptr<AudioOut> audio = nullptr);

// The settings file of `assets` with the --set overrides applied, every key of the game
// checked for its type. Throws SettingsError with a one-line reason.
Settings load_settings(const FileAssetStore& assets, const std::vector<std::string>& overrides);

class AppServices {
 public:
  // `observer` hears every event from the first one on (the stores may log while
  // loading). Throws SettingsError when the settings file is missing or bad, or an
  // override does not fit. `config.data_dir` and `config.durability` are the file parts'.
  AppServices(const ServicesConfig& config, EventLog::Listener observer, PartsMaker make_parts);
  // With the file parts.
  AppServices(const ServicesConfig& config, EventLog::Listener observer, std::unique_ptr<AudioOut> audio = nullptr);
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  Services& services() { return *services_; }
  EventLog& events() { return events_; }
  BasicDevice& device() { return device_; }
  Random& random() { return random_; }
  const Settings& settings() const { return settings_; }
  SaveFile& save() { return *save_; }
  PrefsStore& prefs() { return *prefs_; }
  const FileAssetStore& assets() const { return assets_; }
  HouseAds& ads() { return *ads_; }
  HouseConsent& consent() { return *consent_; }
  PlayerNotices& notices() { return notices_; }

 private:
  EventLog events_;
  Random random_;
  BasicDevice device_;
  PlayerNotices notices_;
  PlayerNoticePanel notice_panel_;
  FileAssetStore assets_;
  Settings settings_;
  std::unique_ptr<AudioOut> audio_;
  std::optional<DataFolder> folder_;  // before the stores: its lock outlives them
  std::unique_ptr<SaveFile> save_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<HouseAds> ads_;
  std::unique_ptr<HouseConsent> consent_;
  std::unique_ptr<PlacementAds> web_ads_;         // none: the house ads alone
  std::unique_ptr<TcfConsent> web_consent_;       // none: the house form alone
  std::optional<Services> services_;
};

}  // namespace tp::app
