// The main scene's menu controls. They stand along the top right, above the board's
// press band, so a tap on them never also picks up a car.
#include "scenes/main_menus.h"

#include "menus/howto_button.h"
#include "menus/menu_panel.h"
#include "menus/notice_button.h"
#include "menus/settings_button.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "scenes/howto_page.h"
#include "scenes/menu_panels.h"
#include "scenes/popup_parts.h"
#include "startup/localized_text.h"

namespace tp::scenes {

namespace {

constexpr float kBarY = 462;

ObjectDef howto_button() {
  return ObjectDef("howto_btn")
      .at({720, kBarY, 0})
      .add<Image>([](Image& i) {
        i.picture = "ui/howto_btn";
        i.size = {120, 120};
      })
      .add<AudioSource>()
      .add<Animator>([](Animator& a) {
        a.states["Tap"] = {0.25f};
        a.triggers["tap"] = "Tap";
      })
      .add<HowtoButton>([](HowtoButton& h) {
        h.howto_j = howto_page(true);
        h.howto_e = howto_page(false);
        h.se = "pachin";
      })
      .with(tap_calls(&HowtoButton::on_tap));
}

// Its resting scale is 0.48, where every bounce of its tap ends.
ObjectDef settings_button() {
  return ObjectDef("SET_btn")
      .at({860, kBarY, 0})
      .scaled({0.48f, 0.48f, 0})
      .add<Image>([](Image& i) {
        i.picture = "ui/settings_btn";
        i.size = {250, 250};
      })
      .add<SettingsButton>([](SettingsButton& m) { m.panelMenu = main_menu_panel(); })
      .with(tap_calls(&SettingsButton::show_menu));
}

ObjectDef notice_button() {
  return ObjectDef("notice_btn")
      .at({580, kBarY, 0})
      .add<Image>([](Image& i) {
        i.picture = "ui/notice_btn";
        i.size = {120, 120};
      })
      .add<NoticeButton>()
      .with(tap_calls(&NoticeButton::on_tap));
}

ObjectDef localized(ObjectDef label, const char* ja, const char* en) {
  return label.add<LocalizedText>([=](LocalizedText& l) {
    l.text_j = ja;
    l.text_e = en;
  });
}

// On the desktop the progress lives in a folder that removing the game leaves behind:
// there the notice names that folder and says so, in place of the phone's text.
void progress_in_a_folder(GameObject& body) {
  const std::string folder = body.scene().services().device.progress_folder();
  if (folder.empty()) return;
  LocalizedText& l = *body.get<LocalizedText>();
  l.text_j = "進行状況は<BR>このコンピューターの<BR>" + folder +
             "<BR>に保存されます。ゲームを削除しても、このフォルダを削除するまで残ります。";
  l.text_e = "Your progress is kept on this computer, in<BR>" + folder +
             "<BR>It stays there until that folder is deleted, even when the game is removed.";
  // The folder's path makes this the longest text of the panel; it shows only in a window,
  // at least 540 pixels tall, where a smaller size still reads at 15 pixels.
  body.get<Text>()->font_size = 30;
}

// The notice stands to the right of the board, where no car is, and does not pause the
// board: a tap on it never also picks up a car. It grows in when first shown.
ObjectDef notice_panel() {
  constexpr Color kInk{0.17f, 0.18f, 0.23f, 1};
  return ObjectDef("Chuui")
      .at({705, 130, 0})
      .inactive()
      .add<Image>([](Image& i) {
        i.picture = "ui/notice_panel";
        i.size = {460, 420};
      })
      .add<NoticePanel>()
      .add<MenuPopIn>()
      .with(tap_calls(&NoticePanel::on_tap))
      .with(closes_on_back())
      .child(localized(label_def("Title", {0, 165, 0}, 38, {420, 60}, {1, 1, 1, 1}), "ご注意", "Please note"))
      .child(
          localized(label_def("Body", {0, 10, 0}, kSmallestFontSize, {400, 220}, kInk, TextAlign::Left),
                    "進行状況はこの端末だけに保存されます。<BR>アプリを削除すると、レベルとステージの記録も消えます。",
                    "Your progress is kept on this device only.<BR>Deleting the app also deletes your level and "
                    "stage.")
              .with(progress_in_a_folder))
      .child(localized(label_def("Hint", {0, -150, 0}, kSmallestFontSize, {400, 44}, {0.45f, 0.47f, 0.52f, 1}),
                       "タップで閉じる", "Tap to close"));
}

}  // namespace

ObjectDef main_menu_controls() {
  return ObjectDef("Menus").child(notice_button()).child(howto_button()).child(settings_button()).child(notice_panel());
}

void wire_main_menu_controls(Scene& scene) {
  if (auto* button = scene.find_any("SET_btn")->get<SettingsButton>())
    button->canvas_PopUp = scene.find_any("Canvas_PopUp");
  if (auto* notice = scene.find_any("notice_btn")->get<NoticeButton>()) notice->ChuuiObj = scene.find_any("Chuui");
}

}  // namespace tp::scenes
