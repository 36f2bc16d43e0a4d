// The consent sequence and the reopened form.
#include "ads/consent_gathering.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {

// Runs a chain in which each step starts from the callback of the one before: information update,
// form, status, ads start, new ads. An error is logged and ends the chain there, with no retry.
// on_create must come first, as it finds the ad components and copies the switch that
// on_first_frame reads. Reopening the form is a separate path that leaves eu_kennai and the ads as
// they are.
void ConsentGathering::on_create() {
  ObjectRef ad_object = scene().find("AdMobObject");
  if (ad_object) {
    adMobInterstitial = ad_object->get_ref<AdInterstitial>();
    Admod = ad_object->get_ref<AdBanner>();
  }
  copy_consent_switch();
}

void ConsentGathering::copy_consent_switch() {
  // This is a copy, so a later change on the banner component is not seen until this runs again.
  // Without Admod the present value stays.
  if (Admod) gdpr_Off = Admod->gdpr_Off;
}

void ConsentGathering::on_first_frame() {
  if (gdpr_Off) return;
  ConsentRequest request;
  request.tag_for_under_age_of_consent = false;
  request.debug_geography = DebugGeography::Eea;
  request.test_device_ids = test_device_ids;
  services().consent.request_info_update(request, [this, alive = alive_.watch()](const std::string& error) {
    if (!alive.expired()) on_updated(error);
  });
}

void ConsentGathering::on_updated(const std::string& error) {
  if (!error.empty()) {
    services().log("error consentError = " + error);
    return;
  }
  services().consent.load_and_show_form_if_required([this, alive = alive_.watch()](const std::string& form_error) {
    if (!alive.expired()) on_form_done(form_error);
  });
}

void ConsentGathering::on_form_done(const std::string& error) {
  if (!error.empty()) {
    services().log("error consentError = " + error);
    return;
  }
  ConsentService& consent = services().consent;
  const ConsentStatus status = consent.status();
  services().log("同意ステータス = " + std::string(consent_status_name(status)));
  // Every status but NotRequired gives true. It is set before the may_request test, so the menu
  // has its answer even when ads may not be requested.
  eu_kennai = status != ConsentStatus::NotRequired;
  const bool may_request = consent.can_request_ads();
  services().log(std::string("同意ステータス = ") + (may_request ? "True" : "False"));
  if (!may_request) return;
  AdService& ads = services().ads;
  ads.set_events_on_main_thread(true);
  // The new requests wait for this completion, and both replace what the start-time requests hold:
  // request_banner destroys the current banner, load_interstitial drops the held ad. An unset
  // reference skips only its own request.
  ads.initialize([this, alive = alive_.watch()] {
    if (alive.expired()) return;
    if (adMobBanner) adMobBanner->request_banner();
    if (adMobInterstitial) adMobInterstitial->load_interstitial();
  });
}

void ConsentGathering::load_and_show_consent_form() {
  services().log("LoadAndShowConsentForm Start!");
  services().consent.load_form([this, alive = alive_.watch()](ConsentFormId form, const std::string& load_error) {
    if (alive.expired()) return;
    if (!load_error.empty()) {
      services().log("error loadError = " + load_error);
      return;
    }
    // Showing needs the form id that loading delivers, hence the nesting; the inner callback
    // reuses the same watch.
    services().consent.show_form(form, [this, alive](const std::string& show_error) {
      if (!alive.expired() && !show_error.empty()) services().log("error showError = " + show_error);
    });
  });
}

void ConsentGathering::inspect(Inspector& in) {
  in.field("adMobBanner", adMobBanner);
  in.field("adMobInterstitial", adMobInterstitial);
  in.field("Admod", Admod);
  in.field("gdpr_Off", gdpr_Off);
  in.field("Eu_kennai", eu_kennai);
  in.method("LoadAndShowConsentForm", [this] { load_and_show_consent_form(); });
  in.method("GetValue_00", [this] { copy_consent_switch(); });
}

}  // namespace tp
