// The desktop's and the browser's consent network: the consent information update, a
// consent form in the game's look drawn through the engine's overlay, and the player's answer
// kept on the device, as a consent SDK keeps it (on the desktop consent.json beside the
// save file, in the browser a localStorage value), so a player who answered is not asked
// again at the next start or after a reload.
//
// Whether consent applies comes from settings that can change while the game runs: the
// region (in the European Economic Area or not), the status the update reports for a
// player who has not answered yet, and update or form errors. In the EEA a player whose
// answer is on disk is "obtained" whatever status is set. Answers come in later frames
// (update 2, form load 2, "no form needed" 1). Every request, answer, show and dismissal
// is a `consent:` event; the stored answer's event ("choice string consent") comes once
// the answer is written, or as "failed choice string consent" when it could not be.
//
// The stored answer has the save file's layout (see json_save_file.cpp) with the format
// "trainpuzzle-consent" and one string, "choice": "consent" or "decline". A stored value
// that cannot be read, or is of another format or a newer version, or holds a choice we
// do not know, is moved aside as NAME.corrupt-N with one log line, and the player is
// asked again.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/frame_steps.h"
#include "platform/ads/consent_service.h"
#include "platform/ads/fallback_networks.h"
#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"
#include "platform/engine/object_ref.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/stored_document.h"
#include "platform/stores/store_values.h"
#include "platform/system/device.h"

namespace tp {

class HouseConsent final : public FallbackConsent {
 public:
  static constexpr const char* kFormat = "trainpuzzle-consent";
  static constexpr const char* kFileName = "consent.json";

  // Keeps the answer as consent.json in `data_dir`, or only in memory without one.
  HouseConsent(EventLog& events, const Device& device, std::optional<std::filesystem::path> data_dir,
               Durability durability = Durability::Background);
  // Keeps the answer as consent.json in `data_dir` as the options allow (see document_storage.h).
  HouseConsent(EventLog& events, const Device& device, const std::filesystem::path& data_dir, StoreFileOptions options);
  // Keeps the answer in `storage`, or only in memory without one; `notices` hears when
  // the answer stops being kept.
  HouseConsent(EventLog& events, const Device& device, std::unique_ptr<DocumentStorage> storage,
               PlayerNotices* notices = nullptr);
  ~HouseConsent() override;

  void set_region(ConsentRegion region) { region_ = region; }
  // The status the update reports for a player without a stored answer; none: the
  // region's own (required in the EEA, not required elsewhere).
  void set_unanswered_status(std::optional<ConsentStatus> status) { unanswered_ = status; }
  void set_update_error(bool fails) { update_error_ = fails; }
  void set_form_error(bool fails) { form_error_ = fails; }

  void request_info_update(const ConsentRequest& request, Answer answer) override;
  void load_and_show_form_if_required(Answer answer) override;
  ConsentStatus status() const override { return status_; }
  bool can_request_ads() const override;
  void load_form(std::function<void(ConsentFormId form, const std::string& error)> answer) override;
  void show_form(ConsentFormId form, Answer on_dismissed) override;
  void pump(Overlay& overlay) override;
  void scene_unloaded() override {
    view_ = {};
    overlay_ = nullptr;
  }

  // For tests and the form's buttons.
  std::optional<std::string> stored_choice();
  bool form_showing() const { return form_showing_; }
  // What the player picks on the form: true for consent.
  void choose(bool consent);

 private:
  void later(int frames, Callback<void()> step);
  void emit(std::string text) { events_.emit(EventKind::Consent, std::move(text)); }
  void open_form(Answer on_dismissed);
  void draw_form(Overlay& overlay);
  bool japanese() const { return device_.language() == "ja"; }

  EventLog& events_;
  const Device& device_;
  StoredDocument doc_;
  ConsentRegion region_ = ConsentRegion::Other;
  std::optional<ConsentStatus> unanswered_;
  bool update_error_ = false;
  bool form_error_ = false;
  bool updated_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool form_showing_ = false;
  Answer on_dismissed_;
  ObjectRef view_;
  Overlay* overlay_ = nullptr;  // from the first pump of a scene to its end
  FrameSteps steps_;
  int next_form_ = 1;
};

}  // namespace tp
