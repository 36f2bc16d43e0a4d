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

namespace {

bool flag(const Settings& s, std::string_view key) { return s.has(key) && s.get_bool(key); }

}  // namespace

void apply_network_settings(const Settings& s, HouseAds& ads, HouseConsent& consent) {
  ads.set_fill(!s.has("ads_fill") || s.get_bool("ads_fill"));
  ads.set_open_fails(flag(s, "ads_open_fails"));
  if (s.has("consent_region")) {
    const std::string& r = s.get_string("consent_region");
    if (r != "eea" && r != "other")
      throw SettingsError("consent_region: \"" + r + "\" is neither eea nor other");
    consent.set_region(r == "eea" ? ConsentRegion::Eea : ConsentRegion::Other);
  }
  if (s.has("consent_status")) {
    const std::string& v = s.get_string("consent_status");
    if (v == "region") consent.set_unanswered_status(std::nullopt);
    else if (v == "unknown") consent.set_unanswered_status(ConsentStatus::Unknown);
    else if (v == "required") consent.set_unanswered_status(ConsentStatus::Required);
    else if (v == "not-required") consent.set_unanswered_status(ConsentStatus::NotRequired);
    else if (v == "obtained") consent.set_unanswered_status(ConsentStatus::Obtained);
    else
      throw SettingsError("consent_status: \"" + v + "\" is not one of region, unknown, required, not-required, obtained");
  }
  consent.set_update_error(flag(s, "consent_update_error"));
  consent.set_form_error(flag(s, "consent_form_error"));
}

AppServices::AppServices(const ServicesConfig& config, EventLog::Listener observer,
                         std::unique_ptr<AudioOut> audio)
    : random_(config.seed), device_(events_), assets_(config.assets_dir), audio_(std::move(audio)) {
  if (observer) events_.subscribe(std::move(observer));
  if (!audio_) audio_ = std::make_unique<SilentAudio>();

  settings_ = load_settings(assets_, config.setting_overrides);

  save_ = std::make_unique<JsonSaveFile>(config.data_dir, events_, JsonSaveFile::Options{config.durability});
  prefs_ = std::make_unique<JsonPrefsStore>(config.data_dir, events_, JsonPrefsStore::Options{config.durability});
  ads_ = std::make_unique<HouseAds>(events_, device_);
  consent_ = std::make_unique<HouseConsent>(events_, device_, config.data_dir, config.durability);
  apply_network_settings(settings_, *ads_, *consent_);
  services_.emplace(Services{events_, random_, device_, settings_, *save_, *prefs_, *audio_, assets_, *ads_, *consent_,
                             {*ads_, *consent_}});
}

}  // namespace tp::app
