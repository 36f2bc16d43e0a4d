// What one answer of an IAB TCF v2.2 consent platform means for the game. The platform
// calls the listener added with __tcfapi('addEventListener', 2, callback) with its TC
// data: whether the GDPR applies to this player, the event (the stored answer loaded,
// its form shown, the player's answer given), and the purposes consented to. Purpose 1
// (storing and reading information on the device) is the one without which no ad may
// be requested.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/consent_service.h"

namespace tp {

struct TcfSignal {
  bool success = false;               // the callback's second argument
  std::string cmp_status;             // "loaded", "error", …
  std::optional<bool> gdpr_applies;   // none: the platform does not know
  std::string event_status;           // "tcloaded", "cmpuishown", "useractioncomplete"
  std::optional<bool> purpose1;       // purpose.consents[1]; none: not given
};

struct TcfReading {
  enum class Step {
    Broken,  // the platform cannot serve: the house form takes over
    Waiting,  // nothing to act on yet (the platform still loading)
    Asking,   // its form is up; the answer comes with useractioncomplete
    Settled   // a status the game can act on
  };
  Step step = Step::Broken;
  ConsentStatus status = ConsentStatus::Unknown;
  bool may_request_ads = false;
  friend bool operator==(const TcfReading&, const TcfReading&) = default;
};

TcfReading read_tcf(const TcfSignal& signal);

}  // namespace tp
