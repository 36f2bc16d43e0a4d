// The consent network of the desktop and the browser: the update, the form and the
// player's answer kept on the device.
#include "house/house_consent.h"

#include <utility>

#include "platform/engine/object_def.h"
#include "platform/engine/visuals.h"

namespace tp {
namespace {

// Frames before each answer: the update and the loading of a form take 2, and a form call that
// ends without loading one takes 1.
constexpr int kUpdateFrames = 2;
constexpr int kFormLoadFrames = 2;
constexpr int kNoFormFrames = 1;
constexpr const char* kChoiceKey = "choice";

std::string truth(bool b) { return b ? "True" : "False"; }

// Disabled leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
std::string_view geography_name(DebugGeography g) {
  switch (g) {
    case DebugGeography::Eea: return "EEA";
    case DebugGeography::NotEea: return "NotEEA";
    case DebugGeography::Disabled: break;
  }
  return "Disabled";
}

}  // namespace

// Without a directory a null storage is passed on, and the main constructor replaces it with one
// in memory, so the choice is then not written to a file.
HouseConsent::HouseConsent(EventLog& events, const Device& device, std::optional<std::filesystem::path> data_dir,
                           Durability durability)
    : HouseConsent(events, device,
                   data_dir ? file_document_storage(*data_dir, kFileName, StoreFileOptions{durability}) : nullptr) {}

HouseConsent::HouseConsent(EventLog& events, const Device& device, const std::filesystem::path& data_dir,
                           StoreFileOptions options)
    : HouseConsent(events, device, file_document_storage(data_dir, kFileName, options), options.notices) {}

HouseConsent::HouseConsent(EventLog& events, const Device& device, std::unique_ptr<DocumentStorage> storage,
                           PlayerNotices* notices)
    : events_(events),
      device_(device),
      doc_(events, storage ? std::move(storage) : std::make_unique<MemoryDocumentStorage>(kFileName), notices,
           StoreKind{"consent file", kFormat, {ValueType::String}, EventKind::Consent}) {
  // Loaded during construction, so a choice kept from an earlier run is known before the first
  // update asks for it.
  doc_.load();
  // A well-formed document with a choice we do not know is as broken as a torn one.
  const auto choice = stored_choice();
  // A missing key is the ordinary first run and is left alone. Only a key that is present without
  // a usable choice discards the document.
  if (doc_.table().values().contains(kChoiceKey) && !choice)
    doc_.discard("holds an unknown choice", "; the player is asked again");
}

HouseConsent::~HouseConsent() = default;

// Empty for a missing key, a value that is not a string, or any word but the exact "consent" and
// "decline". The constructor tells the first case from the others by looking for the key itself.
std::optional<std::string> HouseConsent::stored_choice() {
  const auto it = doc_.table().values().find(kChoiceKey);
  if (it == doc_.table().values().end()) return std::nullopt;
  const auto* s = std::get_if<std::string>(&it->second);
  if (!s || (*s != "consent" && *s != "decline")) return std::nullopt;
  return *s;
}

void HouseConsent::later(int frames, Callback<void()> step) { steps_.later(frames, std::move(step)); }

// Answers two frames later with an empty text for success or an error message. The request's
// fields go into the event line alone; the status is worked out from region_, the stored choice
// and unanswered_, as they stand when the answer is due.
void HouseConsent::request_info_update(const ConsentRequest& request, Answer answer) {
  std::string devices;
  for (const auto& d : request.test_device_ids) devices += (devices.empty() ? "" : ", ") + d;
  emit("update request underAgeOfConsent " + truth(request.tag_for_under_age_of_consent) + " debugGeography " +
       std::string(geography_name(request.debug_geography)) + " testDevices " + devices);
  later(kUpdateFrames, [this, answer = std::move(answer)] {
    // A failed update changes neither updated_ nor status_, so what an earlier update established
    // still holds.
    if (update_error_) {
      emit("update failed: Network error.");
      if (answer) answer("Network error.");
      return;
    }
    // Within the Eea region a stored choice gives Obtained. In the other cases unanswered_ decides
    // if it is set; if not, the region gives Required or NotRequired. The status is in place
    // before the answer runs, so the callback can call can_request_ads() at once.
    updated_ = true;
    if (region_ == ConsentRegion::Eea && stored_choice())
      status_ = ConsentStatus::Obtained;
    else
      status_ =
          unanswered_.value_or(region_ == ConsentRegion::Eea ? ConsentStatus::Required : ConsentStatus::NotRequired);
    emit("update done status " + std::string(consent_status_name(status_)));
    if (answer) answer("");
  });
}

// Obtained means that the player has answered, not that the answer was yes: choose() sets it after
// a refusal too, and ads may still be requested then.
bool HouseConsent::can_request_ads() const {
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

// The path is picked from the state at the time of the call, and each path answers in a later
// frame. An unneeded form counts as success and answers with an empty text.
void HouseConsent::load_and_show_form_if_required(Answer answer) {
  if (!updated_) {
    later(kNoFormFrames, [this, answer = std::move(answer)] {
      emit("form failed: the consent information has not been updated");
      if (answer) answer("Consent information has not been updated.");
    });
    return;
  }
  if (status_ != ConsentStatus::Required) {
    later(kNoFormFrames, [this, answer = std::move(answer)] {
      emit("form not required");
      if (answer) answer("");
    });
    return;
  }
  later(kFormLoadFrames, [this, answer = std::move(answer)] {
    // Read when the load ends, so a change of the setting during the two frames still takes
    // effect.
    if (form_error_) {
      emit("form failed: Form unavailable.");
      if (answer) answer("Form unavailable.");
      return;
    }
    // The answer travels on with the form and is called once the player has chosen, not when the
    // form appears.
    open_form(answer);
  });
}

// The conditions are tested when the load ends, and the first that applies supplies the message.
// Obtained is not among them, so a player who has already answered can open the form again and
// change the choice. Failure passes the id 0.
void HouseConsent::load_form(std::function<void(ConsentFormId, const std::string&)> answer) {
  emit("form load");
  later(kFormLoadFrames, [this, answer = std::move(answer)] {
    std::string error;
    if (form_error_)
      error = "Form unavailable.";
    else if (!updated_)
      error = "Consent information has not been updated.";
    else if (status_ == ConsentStatus::NotRequired)
      error = "No form is available for this player.";
    if (!error.empty()) {
      emit("form load failed: " + error);
      if (answer) answer(0, error);
      return;
    }
    emit("form loaded");
    if (answer) answer(next_form_++, "");
  });
}

void HouseConsent::show_form(ConsentFormId form, Answer on_dismissed) {
  if (form == 0 || form_showing_) {
    // The reason is fixed now and reported a frame later, so a form dismissed in between does not
    // change the message.
    const std::string error = form == 0 ? "No form was loaded." : "A form is already showing.";
    later(1, [this, error, on_dismissed = std::move(on_dismissed)] {
      emit("form show failed: " + error);
      if (on_dismissed) on_dismissed(error);
    });
    return;
  }
  open_form(std::move(on_dismissed));
}

// Sets the state and leaves the drawing to pump(): in the same frame when called from a queued
// step, at the next pump when called through show_form().
void HouseConsent::open_form(Answer on_dismissed) {
  form_showing_ = true;
  on_dismissed_ = std::move(on_dismissed);
  emit("form shown");
}

void HouseConsent::choose(bool consent) {
  // The first tap clears the flag, so a second one cannot store another choice or answer twice.
  if (!form_showing_) return;
  form_showing_ = false;
  if (view_ && overlay_) overlay_->hide(view_);
  // Emptied so that pump() draws a new view when a form is next opened.
  view_ = {};
  const std::string choice = consent ? "consent" : "decline";
  emit("form dismissed " + choice);
  const StoreValue value(std::in_place_type<std::string>, choice);
  std::string text = ValueTable::write_text(kChoiceKey, value);
  // The table is updated before the file is written, so stored_choice() returns the new choice for
  // the rest of the run even if the write fails.
  doc_.table().store(kChoiceKey, value);
  // The choice's event comes once it is stored, "failed …" when it could not be.
  doc_.write(std::move(text), "the choice");
  status_ = ConsentStatus::Obtained;
  // The exchange empties on_dismissed_ and gives the callback to this step. It therefore runs
  // once, and a form opened before the next frame can set its own.
  later(1, [answer = std::exchange(on_dismissed_, {})] {
    if (answer) answer("");
  });
}

void HouseConsent::pump(Overlay& overlay) {
  overlay_ = &overlay;
  // The steps run before the drawing check, so a form whose load ends in this frame is also drawn
  // in it. The check on view_ keeps a second copy from being laid over the first.
  steps_.advance();
  if (form_showing_ && !view_) draw_form(overlay);
}

void HouseConsent::draw_form(Overlay& overlay) {
  const bool ja = japanese();
  const Color ink{0.17f, 0.18f, 0.23f, 1};
  const Color white{1, 1, 1, 1};
  // Builds either answer button in the same size and at the same height. At x = -230 and 230 with
  // a width of 400 they span -430 to -30 and 30 to 430, leaving a gap of 60.
  auto choice_button = [this](std::string name, float x, bool consent, std::string picture, std::string words) {
    return ObjectDef(std::move(name))
        .at({x, -275, 0})
        .add<Image>([picture](Image& i) {
          i.picture = picture;
          i.size = {400, 130};
        })
        .add<Button>([this, consent](Button& b) {
          b.size = {400, 130};
          b.shields_pointer = true;
          b.on_tap = [this, consent] { choose(consent); };
        })
        .child(overlay_label("Label", {}, words, 42, {380, 110}, {1, 1, 1, 1}));
  };
  ObjectDef def =
      ObjectDef("ConsentFormCanvas")
          .add<Canvas>([](Canvas& c) { c.sort_order = 300; })
          .child(ObjectDef("ConsentShield")
                     .add<Image>([](Image& i) {
                       i.picture = "ui/white";
                       i.size = kFullCover;
                       i.color = {0.05f, 0.08f, 0.14f, 0.6f};
                     })
                     .add<Button>([](Button& b) {
                       // Covers the whole screen, so presses beside the answer buttons reach
                       // nothing underneath and the form ends through choose().
                       b.size = kFullCover;
                       b.shields_pointer = true;
                       // The form wants an answer: the back key neither closes it nor
                       // anything beneath it.
                       b.back = Button::Back::Keeps;
                     }))
          .child(
              ObjectDef("ConsentForm")
                  .add<Image>([](Image& i) {
                    // The panel reaches from y = -400 to 400. The title takes 288 to 368, the body
                    // -170 to 250 and the buttons -340 to -210, so a longer text has 40 pixels to
                    // spare before it meets the buttons.
                    i.picture = "ads/consent_panel";
                    i.size = {1200, 800};
                  })
                  .child(overlay_label("ConsentTitle", {0, 328, 0},
                                       ja ? "広告とデータの利用について" : "Ads and your data", 52, {1000, 80}, white))
                  .child(overlay_label("ConsentBody", {0, 40, 0},
                                       ja ? "このゲームは無料で遊べるように広告を表示しています。<BR>"
                                            "あなたに合わせた広告のために、端末の識別子などの<BR>"
                                            "データを広告パートナーが使うことに同意しますか？<BR><BR>"
                                            "同意しなくても広告は表示されますが、あなたに合わせた<BR>"
                                            "ものではなくなります。選択は設定メニューからいつでも<BR>"
                                            "変えられます。"
                                          : "This game is free to play because it shows ads.<BR>"
                                            "Do you agree that our ad partners use data such as your<BR>"
                                            "device's identifier to show ads that suit you?<BR><BR>"
                                            "If you do not consent you still see ads, but they are not<BR>"
                                            "chosen for you. You can change your choice at any time<BR>"
                                            "in the settings menu.",
                                       kSmallestFontSize, {1060, 420}, ink, TextAlign::Left))
                  .child(choice_button("ConsentAccept", -230, true, "ads/consent_yes", ja ? "同意する" : "Consent"))
                  .child(choice_button("ConsentDecline", 230, false, "ads/consent_no",
                                       ja ? "同意しない" : "Do not consent")));
  // Kept so that choose() can hide the form and pump() knows it is drawn.
  view_ = overlay.show(def);
}

}  // namespace tp
