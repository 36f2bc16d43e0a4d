// A run in the browser: the one assembly of the services, handed the stores in
// the page's storage, its Web Audio and the consent answer beside the save.
#include "app/web/web_game.h"

#include <cstdio>
#include <utility>

#include "app/app_services.h"
#include "platform/system/printable.h"
#include "platform/web/pictures.h"
#include "platform/web/web_api.h"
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
  const auto print = [this](const Event& e) {
    const auto kind = event_kind_name(e.kind);
    std::printf("%.3f %.*s: %s\n", browser_ ? browser_->time() : 0.0, static_cast<int>(kind.size()), kind.data(),
                escaped(e.text).c_str());
  };
  app_ = std::make_unique<AppServices>(config, print, [this](const FrontEndContext& c) {
    web::BrowserConfig browser;
    browser.picture_ids = web::parse_name_list(need(c.assets, "pictures.list"));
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
  browser_->run(*engine_, std::move(hooks));
}

std::vector<double> WebGame::take_frame_work() { return std::exchange(frame_work_ms_, {}); }

}  // namespace tp::app
