// A TCF consent platform in front of the house consent form.
#include "platform/ads/tcf_consent.h"

#include <utility>

namespace tp {
namespace {

// Serves the game's consent calls from a web consent platform, and hands them to the house form
// once that platform fails. Page signals enter at page_tc_data, which turns each into a reading;
// one that is not Waiting is stored in reading_ and releases the queued updates. Status and form
// calls then work from that stored reading, but only after an update has been answered. Answers on
// the platform's side are queued with later() and run when pump advances steps_. The switch to the
// house is one way, because failed_ is never cleared.
std::string truth(std::optional<bool> b) { return !b ? "none" : *b ? "True" : "False"; }

constexpr const char* kNotUpdated = "Consent information has not been updated.";
constexpr const char* kNoReopen = "This consent platform offers no way to open its form again.";

}  // namespace

TcfConsent::TcfConsent(EventLog& events, FallbackConsent& house, std::unique_ptr<ConsentPage> page,
                       WebConsentSettings settings)
    : events_(events), house_(house), page_(std::move(page)), settings_(std::move(settings)) {
  if (settings_.configured()) page_->load_platform(settings_.script);
}

TcfConsent::~TcfConsent() = default;

void TcfConsent::fall_back(const std::string& why) {
  // A second failure stops here, so the waiting answers are handed over once.
  if (!platform_serves()) return;
  // Set before the hand-over, so a call that comes back into this object while the house answers
  // already goes to the house form.
  failed_ = true;
  events_.log("consent platform: " + why + "; the house consent form serves from now on");
  // The queue is emptied before the loop, so an answer that asks for another update cannot change
  // the vector being walked.
  for (auto& answer : std::exchange(updates_, {})) house_.request_info_update(request_, std::move(answer));
  if (auto answer = std::exchange(form_answer_, {})) {
    // The platform's form went with it: the house asks the player instead.
    if (reopening_)
      answer("The consent platform stopped answering.");
    else
      house_.request_info_update(request_, [this, answer = std::move(answer)](const std::string& error) {
        // The house needs an update of its own first, since the earlier one was answered from the
        // platform's reading. An error ends the chain without a form.
        if (!error.empty())
          answer(error);
        else
          house_.load_and_show_form_if_required(answer);
      });
  }
}

void TcfConsent::page_failed(const std::string& why) { fall_back(why); }

void TcfConsent::page_tc_data(const TcfSignal& s) {
  if (!platform_serves()) return;
  const TcfReading r = read_tcf(s);
  if (r.step == TcfReading::Step::Broken) {
    fall_back("the platform reports an error (" + (s.success ? s.cmp_status : std::string("no success")) + ")");
    return;
  }
  emit("platform " + (s.event_status.empty() ? std::string("event") : s.event_status) + " gdprApplies " +
       truth(s.gdpr_applies) + " purpose1 " + truth(s.purpose1) + " status " +
       std::string(consent_status_name(r.status)) + " ads " + (r.may_request_ads ? "True" : "False"));
  // An earlier reading stays in force, and the time limit in pump keeps running if there is none
  // yet.
  if (r.step == TcfReading::Step::Waiting) return;
  reading_ = r;
  answer_updates();
  // For example, cmpuishown gives Asking and Required; a later useractioncomplete with the GDPR
  // applying and purpose 1 granted gives Obtained, and only then is the form's answer released.
  if (s.event_status == "useractioncomplete" && form_answer_) {
    reopening_ = false;
    later([this, answer = std::exchange(form_answer_, {})] {
      emit("form dismissed");
      if (answer) answer("");
    });
  }
}

void TcfConsent::answer_updates() {
  // Called both when a reading arrives and when an update is requested; whichever comes second
  // releases the queue.
  if (!reading_ || updates_.empty()) return;
  // Set at once, though the answers run later. It also guarantees that reading_ holds a value,
  // which the code testing updated_ relies on.
  updated_ = true;
  for (auto& answer : std::exchange(updates_, {}))
    later([this, answer = std::move(answer)] {
      emit("update done status " + std::string(consent_status_name(status())));
      if (answer) answer("");
    });
}

void TcfConsent::request_info_update(const ConsentRequest& request, Answer answer) {
  if (!platform_serves()) {
    house_.request_info_update(request, std::move(answer));
    return;
  }
  request_ = request;
  emit("update request (consent platform)");
  updates_.push_back(std::move(answer));
  answer_updates();
}

void TcfConsent::load_and_show_form_if_required(Answer answer) {
  if (!platform_serves()) {
    house_.load_and_show_form_if_required(std::move(answer));
    return;
  }
  if (!updated_) {
    later([this, answer = std::move(answer)] {
      emit("form failed: the consent information has not been updated");
      if (answer) answer(kNotUpdated);
    });
    return;
  }
  if (reading_->step == TcfReading::Step::Asking) {
    emit("form shown (consent platform)");
    reopening_ = false;
    form_answer_ = std::move(answer);
    return;
  }
  later([this, answer = std::move(answer)] {
    emit("form not required");
    if (answer) answer("");
  });
}

ConsentStatus TcfConsent::status() const {
  if (!platform_serves()) return house_.status();
  // A reading that arrives before any update was requested stays hidden as Unknown.
  return updated_ ? reading_->status : ConsentStatus::Unknown;
}

bool TcfConsent::can_request_ads() const {
  if (!platform_serves()) return house_.can_request_ads();
  return updated_ && reading_->may_request_ads;
}

void TcfConsent::load_form(std::function<void(ConsentFormId, const std::string&)> answer) {
  if (!platform_serves()) {
    house_.load_form(std::move(answer));
    return;
  }
  emit("form load");
  later([this, answer = std::move(answer)] {
    // Checked when the step runs, so an update answered since the call still counts.
    const std::string error = settings_.reopen.empty() ? kNoReopen : !updated_ ? kNotUpdated : "";
    if (!error.empty()) {
      emit("form load failed: " + error);
      if (answer) answer(0, error);
      return;
    }
    emit("form loaded");
    if (answer) answer(1, "");
  });
}

void TcfConsent::show_form(ConsentFormId form, Answer on_dismissed) {
  if (!platform_serves()) {
    house_.show_form(form, std::move(on_dismissed));
    return;
  }
  if (form == 0 || form_answer_) {
    const std::string error = form == 0 ? "No form was loaded." : "A form is already showing.";
    later([this, error, on_dismissed = std::move(on_dismissed)] {
      emit("form show failed: " + error);
      if (on_dismissed) on_dismissed(error);
    });
    return;
  }
  emit("form shown (consent platform)");
  // Both members are set before the page is asked, because page_reopened ignores a refusal that
  // finds no reopened form waiting.
  reopening_ = true;
  form_answer_ = std::move(on_dismissed);
  page_->reopen(settings_.reopen);
}

void TcfConsent::page_reopened(bool ok) {
  if (ok || !reopening_ || !form_answer_) return;
  reopening_ = false;
  later([this, answer = std::exchange(form_answer_, {})] {
    emit("form show failed: the consent platform did not open its form");
    if (answer) answer("The consent platform did not open its form.");
  });
}

void TcfConsent::pump(Overlay& overlay) {
  ++frame_;
  house_.pump(overlay);
  steps_.advance();
  // The limit is 15 * 60 = 900 frames, so the 901st pump without a stored reading gives up; that
  // is 15 s at 60 frames a second.
  if (platform_serves() && !reading_ && frame_ > kPlatformFrames) fall_back("the platform did not answer in 15 s");
}

}  // namespace tp
