// The consent-management network as the game sees it, in the shape of a mobile consent
// SDK: a consent information update, the form shown only when consent is required, the
// consent status, whether ads may be requested, and a form that can be loaded and shown
// again. Every answer comes in a later frame, on the main thread. The desktop and the
// browser use HouseConsent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Where the consent network places the player: in the EEA, where consent is asked for, or
// elsewhere. The house network answers as it is told (settings, scripts); a real SDK
// decides by itself and takes this only as its debug geography. Written "eea" or "other".
enum class ConsentRegion { Eea, Other };

constexpr std::optional<ConsentRegion> consent_region_from_word(std::string_view word) {
  if (word == "eea") return ConsentRegion::Eea;
  if (word == "other") return ConsentRegion::Other;
  return std::nullopt;
}

// Every status once, with the name the game's log prints and the word the settings
// ("consent_status") and the runner's scripts ("consent REGION STATUS") give it, in the
// order their messages list them.
struct ConsentStatusName {
  ConsentStatus status;
  std::string_view name;
  std::string_view word;
};
inline constexpr ConsentStatusName kConsentStatusNames[] = {
    {ConsentStatus::Unknown, "Unknown", "unknown"},
    {ConsentStatus::Required, "Required", "required"},
    {ConsentStatus::NotRequired, "NotRequired", "not-required"},
    {ConsentStatus::Obtained, "Obtained", "obtained"},
};

// "Unknown", "NotRequired", "Required", "Obtained".
constexpr std::string_view consent_status_name(ConsentStatus status) {
  for (const auto& n : kConsentStatusNames)
    if (n.status == status) return n.name;
  return "Unknown";
}
// "unknown", "not-required", "required", "obtained".
constexpr std::string_view consent_status_word(ConsentStatus status) {
  for (const auto& n : kConsentStatusNames)
    if (n.status == status) return n.word;
  return "unknown";
}
// The status a word names; none for a word that names none.
constexpr std::optional<ConsentStatus> consent_status_from_word(std::string_view word) {
  for (const auto& n : kConsentStatusNames)
    if (n.word == word) return n.status;
  return std::nullopt;
}
// The words, joined by `separator` ("unknown, required, not-required, obtained").
inline std::string consent_status_words(std::string_view separator) {
  std::string out;
  for (const auto& n : kConsentStatusNames) out.append(out.empty() ? "" : separator).append(n.word);
  return out;
}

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
