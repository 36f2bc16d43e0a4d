// A run in the browser: the one assembly of the services, handed the stores in
// the page's storage, its Web Audio and the consent answer beside the save.
#include "app/web/web_game.h"

#include <cstdio>
#include <utility>

#include "app/app_services.h"
#include "app/run_basics.h"
#include "platform/engine/view.h"
#include "platform/system/printable.h"
#include "platform/web/pictures.h"
#include "platform/web/web_api.h"
#include "platform/web/web_networks.h"
#include "scenes/scene_list.h"

namespace tp::app {

namespace {

std::string need(const FileAssetStore& assets, std::string_view file) {
  auto text = assets.read_text(file);
  if (!text) throw std::runtime_error("the build holds no " + std::string(file));
  return *text;
}

}  // namespace

WebGame::WebGame(const std::filesystem::path& data_dir, std::uint64_t seed) {
  ServicesConfig config;
  config.assets_dir = data_dir;
  config.seed = seed;
  // The page's own test switches for this run, as the desktop's --set.
  const std::string page_settings = web::take_js_string(tpw_page_settings());
  for (std::string_view rest = page_settings; !rest.empty();) {
    const auto end = rest.find('\n');
    if (end != 0) config.setting_overrides.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const auto print = [this](const Event& e) {
    std::fputs(event_line(browser_ ? browser_->time() : 0.0, e).c_str(), stdout);
  };
  app_ = std::make_unique<AppServices>(config, print, [this](const FrontEndContext& c) {
    web::BrowserConfig browser;
    browser.picture_ids = web::parse_name_list(need(c.assets, "pictures.list"));
    browser.atlas_places = web::parse_atlas_places(need(c.assets, "atlas.list"));
    browser.sound_clips = web::parse_name_list(need(c.assets, "sounds.list"));
    browser_ = std::make_unique<web::Browser>(browser);
    browser_->attach(c.device, c.settings);
    // The page speaks the game's language, so the browser picks the right glyph shapes.
    tpw_page_language(c.device.language() == "ja" ? "ja" : "en");

    // Another tab of the game owns the storage: read it, write nothing, say so.
    const FolderAccess access = tpw_storage_owner() ? FolderAccess::Write : FolderAccess::ReadOnly;
    if (access != FolderAccess::Write) {
      c.events.log(
          "browser storage: the game is open in another tab; progress is kept in memory only and nothing is "
          "written until that tab closes, when this one reloads");
      c.notices.post({NoticeKind::OtherTab, "the game is open in another tab", {}});
    }
    FrontEndParts parts;
    parts.save =
        std::make_unique<web::BrowserSaveFile>(storage_, c.events, std::string(web::kSaveKey), access, &c.notices);
    parts.prefs =
        std::make_unique<web::BrowserPrefsStore>(storage_, c.events, std::string(web::kPrefsKey), access, &c.notices);
    parts.audio = std::make_unique<AudioView>(browser_->audio());
    // The consent answer beside the save, so a reload does not ask again.
    parts.consent_storage =
        std::make_unique<web::BrowserDocumentStorage>(storage_, std::string(web::kConsentKey), access);
    // The real networks the settings name stand in front of the house ones.
    // (The context is gone when they are made; the log and the settings are not.)
    parts.ads = [&events = c.events, &settings = c.settings, this](HouseAds& house) {
      return web::make_web_ads(events, house, *browser_, web_ad_settings(settings));
    };
    parts.consent = [&events = c.events, &settings = c.settings](HouseConsent& house) {
      return web::make_web_consent(events, house, web_consent_settings(settings));
    };
    return parts;
  });
  engine_ = std::make_unique<Engine>(app_->services(), scenes::all_scenes());
}

void WebGame::start() {
  if (!engine_->start(scenes::kIntroScene)) throw std::runtime_error("the build has no intro scene");
  web::FrameHooks hooks;
  hooks.after = [this](const Engine&, double work) {
    if (frame_work_ms_.size() < 100000) frame_work_ms_.push_back(work * 1000);
  };
  // Full screen is asked again, of a player who left it, only by the taps that start the
  // play: START and the board itself (no control or panel over it).
  hooks.asks_full_screen = [](const Engine& engine, Vec2 at) {
    const Scene& scene = engine.scene();
    if (const ObjectRef control = control_at(scene, at)) return control->name().starts_with("start_btn");
    return scene.name() == "MainScene" && !interface_at(scene, at);
  };
  // On the web the intro has nothing to show: the browser's game goes the Android way,
  // leaving it at its first frame, and the page's loading screen stands over it until
  // the title is drawn whole. Its frames run at once, so the title is the first painted.
  hooks.unseen = [](const Engine& engine) { return engine.scene().name() == scenes::kIntroScene; };
  browser_->run(*engine_, std::move(hooks));
}

std::vector<double> WebGame::take_frame_work() { return std::exchange(frame_work_ms_, {}); }

}  // namespace tp::app
