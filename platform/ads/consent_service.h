// The consent-management network as the game sees it, in the shape of a mobile consent
// SDK: a consent information update, the form shown only when consent is required, the
// consent status, whether ads may be requested, and a form that can be loaded and shown
// again. Every answer comes in a later frame, on the main thread. The desktop and the
// browser use HouseConsent.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// "UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED": the names the SDKs print.
std::string_view consent_status_name(ConsentStatus status);

enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentRequest {
  bool tag_for_under_age_of_consent = false;
  DebugGeography debug_geography = DebugGeography::Disabled;
  std::vector<std::string> test_device_ids;
};

using ConsentFormId = int;  // 0 is none

class ConsentService {
 public:
  virtual ~ConsentService() = default;

  // An empty error text means none.
  using Answer = std::function<void(const std::string& error)>;

  virtual void request_info_update(const ConsentRequest& request, Answer answer) = 0;
  // Shows the form when the status is required; answered when it is dismissed, or at
  // once (in a later frame) when no form is needed.
  virtual void load_and_show_form_if_required(Answer answer) = 0;
  virtual ConsentStatus status() const = 0;
  virtual bool can_request_ads() const = 0;

  virtual void load_form(std::function<void(ConsentFormId form, const std::string& error)> answer) = 0;
  // Answered when the form is dismissed.
  virtual void show_form(ConsentFormId form, Answer on_dismissed) = 0;
};

}  // namespace tp
