// The progress section's layout, top to bottom in a field of 760 x 740: the score list's
// title; the level and stage figures with the red reset button at their right; the stage
// panel's title; the eight stage buttons in two rows of four standing on rails like the
// cars of two trains, with the lock toggle at their right; the note about levelling up.
#include "scenes/progress_section.h"

#include <string>

#include "menus/popup_behaviours.h"
#include "menus/reset_buttons.h"
#include "menus/score_list.h"
#include "menus/stage_button.h"
#include "menus/stage_panel.h"
#include "platform/engine/visuals.h"
#include "scenes/popup_parts.h"

namespace tp::scenes {
namespace {

// Builds the score list as one object tree, and the pop-up that asks before a reset. Labels and
// taps are bound by setups that climb from an object to the first ancestor with the wanted
// component, which is how the captions reach the ScoreList on the root. The stage buttons can't
// climb to their StagePanel, since it sits on the lock toggle beside them, so they look it up
// through their common parent. The reset button carries both language versions of the
// confirmation.
constexpr Color kInk{0.17f, 0.18f, 0.23f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kStageButton = 120;  // reference pixels, square (touched over kMinTouch)
// Wider than kMinTouch, so neighbouring buttons' touch areas stay 6 apart (136 - 130) although
// each reaches past its 120 picture.
constexpr float kStagePitch = 136;
// The four columns fall at -284, -148, -12 and 124. The last one's touch area ends at 124 + 65 =
// 189, clear of the lock toggle, whose left edge is 279 - 68 = 211.
constexpr float kFirstStageX = -284;
// The rows are 147 apart, which leaves 17 between the touch areas of the upper and lower buttons.
constexpr float kStageRowY[2] = {35, -112};  // stages 1 to 4, 5 to 8
constexpr float kScoreRowY = 235;            // the level and stage figures and the reset button
constexpr float kResetWidth = 260;           // room for "スコアリセット" at the smallest size
constexpr float kToggle = 136;
constexpr float kToggleX = 279;

ObjectDef text(std::string name, Vec3 at, float font_size, Vec2 size, TextAlign align = TextAlign::Center,
               Color color = kInk) {
  return label_def(std::move(name), at, font_size, size, color, align);
}

// `stage` counts from 1 and must lie in 1 to 8, because kStageRowY has two rows of four. It also
// goes into the object's name, its picture and the level its component holds.
ObjectDef stage_button(int stage) {
  const std::string k = std::to_string(stage);
  // Stage 6 gives row 5 / 4 = 1 and column 5 % 4 = 1, so it stands at x = -284 + 136 = -148, y =
  // -112.
  const int row = (stage - 1) / 4, col = (stage - 1) % 4;
  return ObjectDef("button0" + k)
      .at({kFirstStageX + col * kStagePitch, kStageRowY[row], 0})
      .add<Image>([k](Image& i) {
        i.picture = "ui/stage_" + k + "_locked";  // the locked look stays until the panel unlocks it
        i.size = {kStageButton, kStageButton};
      })
      .add<StageButton>([stage](StageButton& b) { b.prov_level = stage; })
      .with(tap_calls(&StageButton::on_tap, {kStageButton, kStageButton}))
      .with([stage](GameObject& o) {
        // Registers the button with the panel under its 1-based number. If the toggle isn't among
        // the parent's children at this moment, the button is left unregistered without any
        // message.
        if (ObjectRef toggle = o.parent()->find_child("Set_BTN_btn"))
          if (auto* panel = toggle->get<StagePanel>()) panel->button(stage) = o.ref();
      });
}

// Stands midway between the two rows, at y = (35 - 112) / 2 = -38.5. The object carries the
// StagePanel component as well as the toggle's own tap.
ObjectDef lock_toggle() {
  return ObjectDef("Set_BTN_btn")
      .at({kToggleX, (kStageRowY[0] + kStageRowY[1]) / 2, 0})
      .add<Image>([](Image& i) {
        // Only the size is set here; the pictures for both states and languages are handed to
        // StagePanel below.
        i.size = {kToggle, kToggle};
      })
      .add<StagePanel>([](StagePanel& s) {
        s.Sprite_Change_j = "ui/lock_toggle_free_j";
        s.Sprite_Change_e = "ui/lock_toggle_free_e";
        s.Sprite_Change_j_2 = "ui/lock_toggle_fixed_j";
        s.Sprite_Change_e_2 = "ui/lock_toggle_fixed_e";
        // Stage numbers count from 1 here too, and the picture names are built from them: k = 3
        // asks for "ui/stage_3_on" and "ui/stage_3_chosen".
        for (int k = 1; k <= StagePanel::kStages; ++k) {
          const std::string n = std::to_string(k);
          s.reached_picture(k) = "ui/stage_" + n + "_on";
          s.chosen_picture(k) = "ui/stage_" + n + "_chosen";
        }
      })
      .with(tap_calls(&StagePanel::release_lock, {kToggle, kToggle}));
}

// The picture is 80 high but its touch area grows to 130, from y = 170 to 300. The upper stage
// buttons take touches up to 35 + 65 = 100, so the two don't meet. Its caption belongs to the
// ScoreList further up, not to ResetButton.
ObjectDef reset_button() {
  return ObjectDef("SET_menu_reset_btn")
      .at({230, kScoreRowY, 0})
      .add<Image>([](Image& i) {
        i.picture = "ui/button_red";
        i.size = {kResetWidth, 80};
      })
      .add<ResetButton>([j = reset_confirmation(true), e = reset_confirmation(false)](ResetButton& r) {
        r.reset_pop_j = j;
        r.reset_pop_e = e;
      })
      .with(tap_calls(&ResetButton::ask_to_confirm_reset, {kResetWidth, 80}))
      .child(text("resetText", {0, 4, 0}, kSmallestFontSize, {kResetWidth - 16, 66}, TextAlign::Center, kWhite)
                 .with(text_into(&ScoreList::reset_Text)));
}

// A fixed caption: each template of the confirmation pair is in one language.
ObjectDef fixed_text(ObjectDef def, std::string words) {
  // The object must already have its Text when this setup runs, as the result of get is used
  // unchecked. The words are moved into the setup, which keeps its own copy for as long as the
  // template needs it.
  return def.with([words = std::move(words)](GameObject& o) { o.get<Text>()->text = words; });
}

}  // namespace

ObjectDef progress_section() {
  // A plain container despite its name: the StagePanel component is on the toggle inside it. It
  // gives toggle and buttons the common parent that the buttons' lookup depends on.
  ObjectDef stages = ObjectDef("StagePanel");
  for (int row = 0; row < 2; ++row)
    stages.child(ObjectDef("stage_rail_" + std::to_string(row + 1))
                     .at({kFirstStageX + 1.5f * kStagePitch, kStageRowY[row] - 62, 0})
                     .add<Image>([](Image& i) {
                       // Centred under the four columns, at x = -284 + 204 = -80, and 564 wide, so
                       // it runs 22 past the centre-to-edge span of the outer buttons' pictures
                       // less their own 4 of slack: from -362 to 202, against pictures from -344
                       // to 184.
                       i.picture = "ui/stage_rail";
                       i.size = {4 * kStagePitch + 20, 36};
                     }));
  stages.child(lock_toggle());  // first, so the buttons find it when they are wired
  // Raising kStages above 8 needs another entry in kStageRowY first: a ninth stage would ask for
  // row 2.
  for (int k = 1; k <= StagePanel::kStages; ++k) stages.child(stage_button(k));

  return ObjectDef("score_menu")
      .add<ScoreList>()
      .child(text("score_titleText", {0, 315, 0}, 44, {700, 70}).with(text_into(&ScoreList::titleText)))
      .child(text("Level_Text", {-310, kScoreRowY, 0}, kSmallestFontSize, {120, 60}, TextAlign::Right)
                 .with(text_into(&ScoreList::Level_Text)))
      .child(text("Level_Count_Text", {-205, kScoreRowY, 0}, 48, {70, 70}, TextAlign::Left)
                 .with(text_into(&ScoreList::Level_Count_Text)))
      .child(text("Stage_Text", {-90, kScoreRowY, 0}, kSmallestFontSize, {150, 60}, TextAlign::Right)
                 .with(text_into(&ScoreList::Stage_Text)))
      .child(text("Stage_Count_Text", {50, kScoreRowY, 0}, 48, {110, 70}, TextAlign::Left)
                 .with(text_into(&ScoreList::Stage_Count_Text)))
      .child(reset_button())
      .child(text("TitleSet_Text", {0, 142, 0}, 36, {700, 60}).with(text_into(&ScoreList::TitleSet_Text)))
      .child(std::move(stages))
      .child(text("cardKotei_Text", {0, -262, 0}, kSmallestFontSize, {700, 110})
                 .with(text_into(&ScoreList::cardKotei_Text)));
}

// The flag picks every text and the root's name, while layout and components are the same for both
// languages. A change of layout here therefore reaches both versions.
Template reset_confirmation(bool japanese) {
  const char* title = japanese ? "スコアリセット" : "Reset the score";
  const char* question =
      japanese ? "レベルとステージを1に戻し、<BR>保存された記録をすべて消します。<BR>よろしいですか？"
               : "Your level and stage go back to 1<BR>and every saved record is erased.<BR>Are you sure?";
  auto label = [](const char* words) {
    return fixed_text(text("Label", {0, 4, 0}, 36, {280, 84}, TextAlign::Center, kWhite), words);
  };
  return make_template(
      ObjectDef(japanese ? "reset_pop_j" : "reset_pop_e")
          .tagged("popup")
          .scaled({0.6f, 0.6f, 1})  // where the pop-in starts from
          .add<PopupOpener>()
          .child(popup_backdrop(0.6f))
          .child(ObjectDef("Panel").add<Image>([](Image& i) {
            i.picture = "ui/reset_panel";
            i.size = {860, 520};
          }))
          .child(fixed_text(text("titleText", {40, 200, 0}, 44, {640, 70}, TextAlign::Center, kWhite), title))
          .child(fixed_text(text("mainText", {0, 40, 0}, kSmallestFontSize, {760, 180}), question))
          .child(ObjectDef("comp_reset_BTN")
                     .at({-190, -165, 0})
                     .add<Image>([](Image& i) {
                       i.picture = "ui/button_red";
                       i.size = {300, 105};
                     })
                     .add<ResetConfirmButton>()
                     .with(tap_calls(&ResetConfirmButton::on_tap, {300, 105}))
                     .child(label(japanese ? "リセットする" : "Reset")))
          .child(ObjectDef("close_btn")
                     .at({190, -165, 0})
                     .add<Image>([](Image& i) {
                       // The back key is tied to this control and not to the confirming one, so
                       // pressing it cancels and leaves the records alone.
                       i.picture = "ui/button";
                       i.size = {300, 105};
                     })
                     .add<PopupCloseButton>()
                     .with(tap_calls(&PopupCloseButton::on_tap, {300, 105}))
                     .with(closes_on_back())
                     .child(label(japanese ? "やめる" : "Cancel"))));
}

}  // namespace tp::scenes
