// The breakStatus table.
#include "platform/ads/break_outcome.h"

#include <array>

namespace tp {
namespace {

struct Row {
  std::string_view status;
  BreakOutcome outcome;
};

// The waits: an API that is not ready or had nothing preloaded is asked again soon; one
// that timed out or failed, later; a frequency cap is the network telling us how often
// is too often, so the next ad waits a whole minute.
constexpr std::array kRows{
    Row{"viewed", {true, 0, 0, "viewed"}},
    Row{"dismissed", {true, 0, 0, "dismissed"}},
    Row{"notReady", {false, 5, 60, "the ad placement API is not ready"}},
    Row{"noAdPreloaded", {false, 5, 60, "no ad was preloaded"}},
    Row{"other", {false, 5, 60, "no ad was shown"}},
    Row{"timeout", {false, 10, 120, "the ad placement API timed out"}},
    Row{"error", {false, 10, 120, "an error in the ad break"}},
    Row{"frequencyCapped", {false, 60, 60, "the frequency cap applies"}},
};

}  // namespace

BreakOutcome break_outcome(std::string_view status) {
  for (const Row& r : kRows)
    if (r.status == status) return r.outcome;
  return kRows[4].outcome;  // "other"
}

}  // namespace tp
