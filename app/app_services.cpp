// Building the services of one run.
#include "app/app_services.h"

#include "startup/setting_types.h"

namespace tp::app {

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
  settings.check(kSettingTypes);
  return settings;
}

AppServices::AppServices(const ServicesConfig& config, EventLog::Listener observer,
                         std::unique_ptr<AudioOut> audio)
    : random_(config.seed), device_(events_), assets_(config.assets_dir), audio_(std::move(audio)) {
  if (observer) events_.subscribe(std::move(observer));
  if (!audio_) audio_ = std::make_unique<SilentAudio>();

  settings_ = load_settings(assets_, config.setting_overrides);

  save_ = std::make_unique<JsonSaveFile>(config.data_dir, events_, JsonSaveFile::Options{config.durability});
  prefs_ = std::make_unique<JsonPrefsStore>(config.data_dir, events_, JsonPrefsStore::Options{config.durability});
  services_.emplace(Services{events_, random_, device_, settings_, *save_, *prefs_, *audio_, assets_});
}

}  // namespace tp::app
