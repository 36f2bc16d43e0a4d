// The TC data read as the game's consent status.
#include "platform/ads/tcf_reading.h"

namespace tp {

TcfReading read_tcf(const TcfSignal& s) {
  using Step = TcfReading::Step;
  if (!s.success || s.cmp_status == "error") return {Step::Broken, ConsentStatus::Unknown, false};
  // Outside the GDPR's reach no consent is asked for, whatever the event.
  if (s.gdpr_applies == false) return {Step::Settled, ConsentStatus::NotRequired, true};
  if (s.event_status == "cmpuishown") return {Step::Asking, ConsentStatus::Required, false};
  if (s.event_status == "tcloaded" || s.event_status == "useractioncomplete") {
    // A platform that cannot tell whether the GDPR applies has not placed the player:
    // ask nothing of the ads until it can.
    if (!s.gdpr_applies) return {Step::Settled, ConsentStatus::Unknown, false};
    // The player has answered; without purpose 1 no ad may be requested at all.
    return {Step::Settled, ConsentStatus::Obtained, s.purpose1.value_or(false)};
  }
  // Another event (a platform still loading) settles nothing yet.
  return {Step::Waiting, ConsentStatus::Unknown, false};
}

}  // namespace tp
