// The networks' answers from the settings, and telling the networks.
#include "app/network_answers.h"

#include <string>

namespace tp::app {

// Carries the networks' answers from the settings to the two networks: from_settings reads and
// checks them, and apply passes on those that are set. The four flags have defaults here and so
// come out set, while region and status stay empty when their key is absent.
NetworkAnswers NetworkAnswers::from_settings(const Settings& s) {
  NetworkAnswers a;
  a.fill = s.get_bool("ads_fill", true);
  a.open_fails = s.get_bool("ads_open_fails", false);
  if (s.has("consent_region")) {
    const std::string& r = s.get_string("consent_region");
    a.region = consent_region_from_word(r);
    if (!a.region) throw SettingsError("consent_region: \"" + r + "\" is neither eea nor other");
  }
  if (s.has("consent_status")) {
    const std::string& v = s.get_string("consent_status");
    // Fills the outer optional and leaves the inner one empty, so apply still calls
    // set_unanswered_status, with nullopt.
    if (v == "region")
      a.status = std::optional<ConsentStatus>();
    else if (const auto status = consent_status_from_word(v))
      a.status = status;
    else
      throw SettingsError("consent_status: \"" + v + "\" is not one of region, " + consent_status_words(", "));
  }
  a.update_error = s.get_bool("consent_update_error", false);
  a.form_error = s.get_bool("consent_form_error", false);
  return a;
}

void NetworkAnswers::apply(HouseAds& ads, HouseConsent& consent) const {
  if (fill) ads.set_fill(*fill);
  if (open_fails) ads.set_open_fails(*open_fails);
  if (region) consent.set_region(*region);
  if (status) consent.set_unanswered_status(*status);
  if (update_error) consent.set_update_error(*update_error);
  if (form_error) consent.set_form_error(*form_error);
}

}  // namespace tp::app
