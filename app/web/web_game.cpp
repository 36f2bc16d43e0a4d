// Building the services of a run in the browser.
#include "app/web/web_game.h"

#include <cstdio>
#include <utility>

#include "app/app_services.h"
#include "platform/web/pictures.h"
#include "platform/web/web_api.h"
#include "scenes/scene_list.h"
#include "platform/system/printable.h"

namespace tp::app {

namespace {

std::string need(const FileAssetStore& assets, std::string_view file) {
  auto text = assets.read_text(file);
  if (!text) throw std::runtime_error("the build holds no " + std::string(file));
  return *text;
}

}  // namespace

WebGame::WebGame(const std::filesystem::path& data_dir, std::uint64_t seed)
    : random_(seed), device_(events_), assets_(data_dir) {
  events_.subscribe([this](const Event& e) {
    const auto kind = event_kind_name(e.kind);
    std::printf("%.3f %.*s: %s\n", browser_ ? browser_->time() : 0.0, static_cast<int>(kind.size()), kind.data(),
                escaped(e.text).c_str());
  });
  settings_ = Settings::from_json(need(assets_, "settings.json"), "settings.json");

  web::BrowserConfig config;
  config.picture_ids = web::parse_name_list(need(assets_, "pictures.list"));
  config.sound_clips = web::parse_name_list(need(assets_, "sounds.list"));
  browser_ = std::make_unique<web::Browser>(config);
  browser_->attach(device_, settings_);
  // The page speaks the game's language, so the browser picks the right glyph shapes.
  tpw_page_language(device_.language() == "ja" ? "ja" : "en");

  save_ = std::make_unique<web::BrowserSaveFile>(storage_, events_);
  prefs_ = std::make_unique<web::BrowserPrefsStore>(storage_, events_);
  ads_ = std::make_unique<HouseAds>(events_, device_);
  // The consent answer beside the save in localStorage, so a reload does not ask again.
  consent_ = std::make_unique<HouseConsent>(
      events_, device_, std::make_unique<web::BrowserDocumentStorage>(storage_, std::string(web::kConsentKey)));
  apply_network_settings(settings_, *ads_, *consent_);
  services_.emplace(Services{events_, random_, device_, settings_, *save_, *prefs_, browser_->audio(), assets_, *ads_,
                             *consent_, {*ads_, *consent_}});
  engine_ = std::make_unique<Engine>(*services_, scenes::all_scenes());
}

void WebGame::start() {
  if (!engine_->start(scenes::kIntroScene)) throw std::runtime_error("the build has no intro scene");
  web::FrameHooks hooks;
  hooks.after = [this](const Engine&, double work) {
    if (frame_work_ms_.size() < 100000) frame_work_ms_.push_back(work * 1000);
  };
  browser_->run(*engine_, std::move(hooks));
}

std::vector<double> WebGame::take_frame_work() { return std::exchange(frame_work_ms_, {}); }

}  // namespace tp::app
