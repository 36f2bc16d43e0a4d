// The menu panels' texts and pop-ins.
#include "menus/menu_panel.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {
namespace {

// Labels two settings menus from one table of Japanese and English pairs, and starts the pop-ins
// of those menus and of single objects. A panel's pop-in starts at creation; its first frame then
// reads the language once and hands each label with its pair to write. The main panel goes on to
// ask consent_applies and shows or hides the consent entry by the answer. The title panel uses the
// first four pairs, so a change to one of them shows in both menus.
struct Pair {
  const char* j;
  const char* e;
};
constexpr Pair kTitle{"サポート", "Support"};
constexpr Pair kPp{"プライバシーポリシー", "Privacy Policy"};
constexpr Pair kTopiro{"TOPIROウェブサイト", "TOPIRO Website"};
constexpr Pair kInquiry{"お問い合わせ", "Inquiry"};
constexpr Pair kReview{"レビュー", "Review"};
constexpr Pair kSet{"設定", "setting"};
constexpr Pair kGdpr{"EU向けGDPR設定", "GDPR settings for EU"};

void write(const ComponentRef<Text>& label, const Pair& text, bool japanese) {
  // A label that is not connected is skipped and keeps no other label from being written.
  if (label) label->text = japanese ? text.j : text.e;
}

}  // namespace

void MainMenuPanel::on_create() { popup::pop_in(self(), popup::PopIn::Standard); }

void MainMenuPanel::on_first_frame() {
  const bool japanese = popup::is_japanese(scene());
  write(titleText, kTitle, japanese);
  write(ppText, kPp, japanese);
  write(topiroText, kTopiro, japanese);
  write(inquiryText, kInquiry, japanese);
  write(reviewText, kReview, japanese);
  write(SetText, kSet, japanese);
  write(gdprText, kGdpr, japanese);
  // With no callback, && stops before a call that would throw, eu_kennai becomes false and both
  // objects of the entry are set inactive.
  eu_kennai = consent_applies && consent_applies(scene());
  if (GDPR_Text) GDPR_Text->set_active(eu_kennai);
  if (GDPR_btn) GDPR_btn->set_active(eu_kennai);
}

void MainMenuPanel::inspect(Inspector& in) {
  in.field("titleText", titleText);
  in.field("ppText", ppText);
  in.field("topiroText", topiroText);
  in.field("inquiryText", inquiryText);
  in.field("reviewText", reviewText);
  in.field("SetText", SetText);
  in.field("gdprText", gdprText);
  in.field("resetText", resetText);
  in.field("GDPR_Text", GDPR_Text);
  in.field("GDPR_btn", GDPR_btn);
  in.field("eu_kennai", eu_kennai);
}

void TitleMenuPanel::on_create() { popup::pop_in(self(), popup::PopIn::Standard); }

void TitleMenuPanel::on_first_frame() {
  const bool japanese = popup::is_japanese(scene());
  write(titleText, kTitle, japanese);
  write(ppText, kPp, japanese);
  write(topiroText, kTopiro, japanese);
  write(inquiryText, kInquiry, japanese);
}

void TitleMenuPanel::inspect(Inspector& in) {
  in.field("titleText", titleText);
  in.field("ppText", ppText);
  in.field("topiroText", topiroText);
  in.field("inquiryText", inquiryText);
}

void MenuPopIn::on_create() { popup::pop_in(self(), popup::PopIn::Standard); }

void MenuSizePopIn::on_first_frame() { popup::pop_in(self(), popup::PopIn::WidthHeight); }

}  // namespace tp
