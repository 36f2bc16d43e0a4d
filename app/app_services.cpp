// Building the services of one run.
#include "app/app_services.h"

namespace tp::app {

AppServices::AppServices(const ServicesConfig& config, EventLog::Listener observer,
                         std::unique_ptr<AudioOut> audio)
    : random_(config.seed), device_(events_), assets_(config.assets_dir), audio_(std::move(audio)) {
  if (observer) events_.subscribe(std::move(observer));
  if (!audio_) audio_ = std::make_unique<SilentAudio>();

  const auto text = assets_.read_text("settings.json");
  if (!text) throw SettingsError("cannot read settings.json in the assets folder " + config.assets_dir.string());
  settings_ = Settings::from_json(*text, "settings.json");
  for (const auto& assignment : config.setting_overrides) settings_.apply_override(assignment);

  save_ = std::make_unique<JsonSaveFile>(config.data_dir, events_, JsonSaveFile::Options{config.durability});
  prefs_ = std::make_unique<JsonPrefsStore>(config.data_dir, events_, JsonPrefsStore::Options{config.durability});
  services_.emplace(Services{events_, random_, device_, settings_, *save_, *prefs_, *audio_, assets_});
}

}  // namespace tp::app
