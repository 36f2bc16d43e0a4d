// The notice panel: drawn over every layer, closed by its tap.
#include "house/player_notice_panel.h"

#include "platform/engine/object_def.h"
#include "platform/engine/visuals.h"

namespace tp {
namespace {

constexpr int kSortOrder = 400;  // over the banner (100), interstitials (200) and the consent form (300)
// At the top edge, in the gap between the main scene's stage plate (its right edge near
// x -522) and the no-ads button (its left edge at x 230), above the board's top cars: a
// press on any control around it still reaches that control.
constexpr Vec2 kPanelSize{700, 300};
constexpr Vec3 kPanelAt{-162, 540 - 16 - kPanelSize.y / 2, 0};
// An address has no spaces to break at: it is cut into pieces that fit the text's box.
constexpr std::size_t kAddressLine = 26;

std::string wrapped_address(const std::string& address) {
  std::string out;
  for (std::size_t at = 0; at < address.size(); at += kAddressLine) {
    if (at) out += "<BR>";
    out += address.substr(at, kAddressLine);
  }
  return out;
}

}  // namespace

void PlayerNoticePanel::pump(Overlay& overlay) {
  overlay_ = &overlay;
  const Notice* current = notices_.current();
  if (shown_ && (!current || *current != *shown_)) hide();
  if (current && !view_) draw(overlay, *current);
}

void PlayerNoticePanel::close() {
  notices_.dismiss();
  hide();
}

void PlayerNoticePanel::hide() {
  if (view_ && overlay_) overlay_->hide(view_);
  view_ = {};
  shown_.reset();
}

std::string PlayerNoticePanel::panel_text(const Notice& n, bool ja) {
  switch (n.kind) {
    case NoticeKind::OtherCopy:
      return ja ? "このゲームは別のウィンドウでも<BR>開いています。こちらで<BR>進めた分は保存されません。"
                : "The game is already open in<BR>another window. Progress made<BR>in this one will not be saved.";
    case NoticeKind::OtherTab:
      return ja ? "このゲームは別のタブで<BR>開いています。このタブで<BR>進めた分は保存されません。"
                : "The game is open in another tab.<BR>Progress made in this tab<BR>will not be saved.";
    case NoticeKind::FolderUnwritable:
      return ja ? "データの保存先に<BR>書き込めません。<BR>進めた分は保存されません。"
                : "The game cannot write to its<BR>data folder. Progress will<BR>not be saved.";
    case NoticeKind::FileUnreadable:
      return ja ? "保存したデータを<BR>読み込めません。ファイルは<BR>そのまま残し、進めた分は<BR>保存しません。"
                : "The saved progress cannot be read.<BR>The file is left as it is;<BR>progress will not be saved.";
    case NoticeKind::NewerVersion:
      return ja ? "保存したデータは新しい版の<BR>ものです。そのまま残し、<BR>進めた分は保存しません。"
                : "The saved progress is from a newer<BR>version of the game. It is left as<BR>it is; progress will not be saved.";
    case NoticeKind::StorageRefused:
      return ja ? "ブラウザがデータの保存を<BR>受け付けません。<BR>進めた分は保存されません。"
                : "The browser does not let the<BR>game store its data. Progress<BR>will not be saved.";
    case NoticeKind::LinkFailed:
      return (ja ? "ページを開けませんでした。<BR>ブラウザにこのアドレスを<BR>入力してください：<BR>"
                 : "The page could not be opened.<BR>Type this address into<BR>your browser:<BR>") +
             wrapped_address(n.address);
  }
  return {};
}

void PlayerNoticePanel::draw(Overlay& overlay, const Notice& notice) {
  const bool ja = device_.language() == "ja";
  const Color ink{0.17f, 0.18f, 0.23f, 1};
  const Color hint{0.42f, 0.36f, 0.24f, 1};
  ObjectDef def =
      ObjectDef("NoticeCanvas")
          .add<Canvas>([](Canvas& c) { c.sort_order = kSortOrder; })
          .child(ObjectDef("Notice")
                     .at(kPanelAt)
                     .add<Image>([](Image& i) {
                       i.picture = "ui/status_notice_panel";
                       i.size = kPanelSize;
                     })
                     .add<Button>([this](Button& b) {
                       b.size = kPanelSize;
                       b.shields_pointer = true;
                       b.on_tap = [this] { close(); };
                     })
                     // Five lines of the smallest size, right of the panel's amber band.
                     .child(overlay_label("NoticeText", {60, 25, 0}, panel_text(notice, ja), kSmallestFontSize,
                                          {550, 200}, ink, TextAlign::Left))
                     .child(overlay_label("NoticeClose", {130, -110, 0}, ja ? "タップで閉じる" : "Tap to close",
                                          kSmallestFontSize, {380, 44}, hint, TextAlign::Right)));
  view_ = overlay.show(def);
  shown_ = notice;
}

}  // namespace tp
