// Building the services of one run, for every front end.
#include "app/app_services.h"

#include "app/network_answers.h"
#include "platform/stores/document_storage.h"
#include "startup/setting_types.h"

namespace tp::app {

// Builds one run's services from the bottom up. The constructor gets the settings first, lets the
// parts maker create stores and sound with them, sets up the house networks and any real ones in
// front, and last binds everything into services_. file_parts supplies the maker that keeps its
// stores in the data folder, and load_settings the checked settings. The order matters, since each
// stage uses references to what the earlier ones made.
Settings load_settings(const FileAssetStore& assets, const std::vector<std::string>& overrides) {
  const FileText text = assets.read("settings.json");
  if (!text.text)
    throw SettingsError("cannot read settings.json in the assets folder " + assets.root().string() + ": " + text.error);
  Settings settings = Settings::from_json(*text.text, "settings.json");
  try {
    settings.check(kSettingTypes);  // before the overrides, which take the type they find
  } catch (const SettingsError& e) {
    throw SettingsError(std::string("settings.json: ") + e.what());
  }
  for (const auto& assignment : overrides) settings.apply_override(assignment);
  // Checked again because the overrides have changed the values. The file alone has already
  // passed, so an error here comes from an override and carries no "settings.json: " prefix.
  settings.check(kSettingTypes);
  return settings;
}

PartsMaker file_parts(const ServicesConfig& config, std::unique_ptr<AudioOut> audio) {
  // The maker runs once; the shared pointer only lets the std::function be copied.
  auto sound = std::make_shared<std::unique_ptr<AudioOut>>(std::move(audio));
  // The folder path and durability are captured by value, so the maker does not depend on `config`
  // staying alive.
  return [data_dir = config.data_dir, durability = config.durability, sound](const FrontEndContext& c) {
    FrontEndParts parts;
    parts.folder.emplace(DataFolder::open(data_dir, c.events, &c.notices));
    // Save, preferences and consent file all get the access of the one folder opened above, so it
    // has to be opened before them.
    const StoreFileOptions options{durability, parts.folder->access(), &c.notices};
    parts.save = std::make_unique<JsonSaveFile>(
        data_dir, c.events,
        JsonSaveFile::Options{durability, JsonSaveFile::kFileName, options.access, options.notices});
    parts.prefs = std::make_unique<JsonPrefsStore>(
        data_dir, c.events,
        JsonPrefsStore::Options{durability, JsonPrefsStore::kFileName, options.access, options.notices});
    // This empties the shared slot; a second call would hand over no sound output, which the
    // constructor turns into SilentAudio.
    parts.audio = std::move(*sound);
    parts.consent_storage = file_document_storage(data_dir, HouseConsent::kFileName, c.events, "consent file", options);
    return parts;
  };
}

AppServices::AppServices(const ServicesConfig& config, EventLog::Listener observer, std::unique_ptr<AudioOut> audio)
    : AppServices(config, std::move(observer), file_parts(config, std::move(audio))) {}

AppServices::AppServices(const ServicesConfig& config, EventLog::Listener observer, PartsMaker make_parts)
    : random_(config.seed),
      device_(events_),
      notices_(events_),
      notice_panel_(notices_, device_),
      assets_(config.assets_dir) {
  if (observer) events_.subscribe(std::move(observer));

  // Settings handed in are taken as they stand: neither the overrides nor the type check run here,
  // so the caller must have done both.
  settings_ = config.settings ? *config.settings : load_settings(assets_, config.setting_overrides);

  FrontEndParts parts = make_parts(FrontEndContext{events_, device_, settings_, assets_, notices_});
  folder_ = std::move(parts.folder);
  save_ = std::move(parts.save);
  prefs_ = std::move(parts.prefs);
  audio_ = parts.audio ? std::move(parts.audio) : std::make_unique<SilentAudio>();
  ads_ = std::make_unique<HouseAds>(events_, device_);
  consent_ = std::make_unique<HouseConsent>(events_, device_, std::move(parts.consent_storage));
  NetworkAnswers::from_settings(settings_).apply(*ads_, *consent_);
  // The real network is handed a reference to the house one, which must outlive it. Members are
  // destroyed in reverse order of declaration, so web_ads_ goes before ads_.
  if (parts.ads) web_ads_ = parts.ads(*ads_);
  if (parts.consent) web_consent_ = parts.consent(*consent_);
  // The real networks pump the house ones they stand in front of.
  AdService& ads = web_ads_ ? static_cast<AdService&>(*web_ads_) : *ads_;
  // Only the front network enters the frame list; listing the house one too would pump it twice.
  FrameService& ads_frames = web_ads_ ? static_cast<FrameService&>(*web_ads_) : *ads_;
  ConsentService& consent = web_consent_ ? static_cast<ConsentService&>(*web_consent_) : *consent_;
  FrameService& consent_frames = web_consent_ ? static_cast<FrameService&>(*web_consent_) : *consent_;
  // Filled last because it refers to the members above. The maker must have supplied a save file
  // and preferences, which are dereferenced here without a fallback.
  services_.emplace(Services{events_,
                             random_,
                             device_,
                             settings_,
                             *save_,
                             *prefs_,
                             *audio_,
                             assets_,
                             ads,
                             consent,
                             notices_,
                             {ads_frames, consent_frames, notice_panel_}});
}

}  // namespace tp::app
