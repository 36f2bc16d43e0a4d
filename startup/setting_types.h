// The type of every test switch and build setting the game reads. The settings are
// checked against this list when they are loaded (file and --set alike), so a value of
// the wrong type stops the start with its name instead of failing where it is first read.
// A new setting is added here as well as in assets/settings.json.
#pragma once

#include "platform/system/settings.h"

namespace tp {

inline constexpr Settings::Rule kSettingTypes[] = {
    {"testmode", Settings::Type::Bool},
    {"test_level", Settings::Type::Int},
    {"ForceTest", Settings::Type::Bool},
    {"ForceTest1", Settings::Type::Bool},
    {"ForceEnglish", Settings::Type::Bool},
    {"ForceTest_2kai", Settings::Type::Bool},
    {"ForceTest_3kai", Settings::Type::Bool},
    {"ad_test_on", Settings::Type::Bool},
    {"ad_banner_off", Settings::Type::Bool},
    {"gdpr_Off", Settings::Type::Bool},
    {"sell_btn_on", Settings::Type::Bool},
    {"banner_unit_test", Settings::Type::String},
    {"banner_unit", Settings::Type::String},
    {"interstitial_unit_test", Settings::Type::String},
    {"interstitial_unit", Settings::Type::String},
    {"consent_test_devices", Settings::Type::Strings},
    {"ads_fill", Settings::Type::Bool},
    {"ads_open_fails", Settings::Type::Bool},
    {"consent_region", Settings::Type::String},
    {"consent_status", Settings::Type::String},
    {"consent_update_error", Settings::Type::Bool},
    {"consent_form_error", Settings::Type::Bool},
    {"web_ads_client", Settings::Type::String},
    {"web_ads_script", Settings::Type::String},
    {"web_banner_slot", Settings::Type::String},
    {"web_ads_hosts", Settings::Type::Strings},
    {"web_consent_script", Settings::Type::String},
    {"web_consent_hosts", Settings::Type::Strings},
    {"web_consent_reopen", Settings::Type::String},
    {"maker_site_host", Settings::Type::String},
    {"maker_form_host", Settings::Type::String},
    {"store_package_id", Settings::Type::String},
};

}  // namespace tp
