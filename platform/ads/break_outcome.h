// What the end of an ad break means for the game: the Ad Placement API calls adBreakDone
// after every adBreak() with placementInfo.breakStatus, whether or not an ad showed. A
// shown ad ("viewed", "dismissed") ends as a closed interstitial; every other status is
// an interstitial that did not open, and the next ad is offered only after a back-off,
// so that a network that cannot serve is not asked at every moment of the game.
#pragma once

#include <string_view>

namespace tp {

struct BreakOutcome {
  bool shown = false;      // an ad stood on the screen and was closed
  double first_wait = 0;   // seconds before the next ad is offered, the first time
  double longest_wait = 0; // the wait doubles at each like outcome in a row, up to this
  std::string_view why;    // for the event line
};

// The outcome of a breakStatus; a status the API adds later counts as "other".
BreakOutcome break_outcome(std::string_view break_status);

// Every breakStatus the API documents for an interstitial, in the order it lists them.
inline constexpr std::string_view kBreakStatuses[] = {"notReady", "timeout", "error",  "noAdPreloaded",
                                                      "frequencyCapped", "other", "dismissed", "viewed"};

}  // namespace tp
