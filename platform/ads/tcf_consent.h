// The browser's real consent network in front of the house consent form: an IAB TCF
// v2.2 consent platform (CMP), whose script the settings name. The page loads it at the
// start and listens with __tcfapi('addEventListener', 2, callback); each callback's TC
// data is read as the game's consent status (see tcf_reading.h). The consent update is
// answered with the first status the platform settles on or the form it shows; "load
// and show the form if required" waits, while the platform's own form is up, for the
// player's answer (useractioncomplete). The settings menu's entry opens the form again
// with the __tcfapi command the settings name, where the platform offers one.
//
// Without a configured platform everything goes to the house form. A script that does
// not load, a platform that reports an error or does not answer within 15 s is one log
// line, and the house form serves from then on, the requests waiting included. Events
// keep the house form's lines (`consent:`); answers come in a later frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/consent_service.h"
#include "platform/ads/frame_steps.h"
#include "platform/ads/fallback_networks.h"
#include "platform/ads/tcf_reading.h"
#include "platform/ads/web_network_settings.h"
#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"

namespace tp {

// What the consent adapter asks of the page; the page answers through TcfConsent's
// page_* calls.
class ConsentPage {
 public:
  virtual ~ConsentPage() = default;
  // Adds the platform's script and, once it has loaded, adds the listener: every call
  // of it answers page_tc_data; a script that does not load, or defines no __tcfapi,
  // answers page_failed.
  virtual void load_platform(const std::string& address) = 0;
  // __tcfapi(command, 2, callback): its success answers page_reopened.
  virtual void reopen(const std::string& command) = 0;
};

class TcfConsent final : public ConsentService, public FrameService {
 public:
  TcfConsent(EventLog& events, FallbackConsent& house, std::unique_ptr<ConsentPage> page, WebConsentSettings settings);
  ~TcfConsent() override;

  void request_info_update(const ConsentRequest& request, Answer answer) override;
  void load_and_show_form_if_required(Answer answer) override;
  ConsentStatus status() const override;
  bool can_request_ads() const override;
  void load_form(std::function<void(ConsentFormId form, const std::string& error)> answer) override;
  void show_form(ConsentFormId form, Answer on_dismissed) override;
  void pump(Overlay& overlay) override;
  void scene_unloaded() override { house_.scene_unloaded(); }

  // The page's answers, at any moment between frames.
  void page_tc_data(const TcfSignal& signal);
  void page_failed(const std::string& why);
  void page_reopened(bool ok);

  // For tests: whether the platform serves (false once the house form took over).
  bool platform_serves() const { return settings_.configured() && !failed_; }
  static constexpr int kPlatformFrames = 15 * 60;

 private:
  void emit(std::string text) { events_.emit(EventKind::Consent, std::move(text)); }
  void fall_back(const std::string& why);
  void answer_updates();
  void later(Callback<void()> step) { steps_.later(0, std::move(step)); }

  EventLog& events_;
  FallbackConsent& house_;
  std::unique_ptr<ConsentPage> page_;
  WebConsentSettings settings_;
  bool failed_ = false;
  std::uint64_t frame_ = 0;
  FrameSteps steps_;
  std::optional<TcfReading> reading_;  // the last one the game can act on (or the form up)
  bool updated_ = false;               // an update has been answered with a reading
  ConsentRequest request_;             // the last update's, for the house form if it takes over
  std::vector<Answer> updates_;        // updates waiting for the platform's first reading
  Answer form_answer_;                 // waiting for the player's answer on the platform's form
  bool reopening_ = false;             // form_answer_ is a reopened form's
};

}  // namespace tp
