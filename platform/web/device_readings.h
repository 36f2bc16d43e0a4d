// What the browser reports about the device, turned into the game's values: the
// language of a language tag, the compass heading of an orientation event, the
// reachability of navigator.onLine. Plain functions, no browser header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/device.h"

namespace tp::web {

// The language part of a BCP 47 tag as navigator.language gives it: "ja-JP" → "ja",
// "en" → "en"; anything that is not two or three letters → "en".
std::string language_of_tag(std::string_view tag);

// One device orientation reading. `compass` is Safari's webkitCompassHeading (degrees
// from north, clockwise) when the event has it; `alpha` is the rotation about the
// vertical axis, counter-clockwise, which is a heading only when `absolute` is true
// (Chrome's deviceorientationabsolute event).
struct OrientationReading {
  std::optional<double> compass;
  std::optional<double> alpha;
  bool absolute = false;
};
// The true heading in [0, 360) degrees clockwise from north, or nothing when the
// reading does not tell where north is (a relative alpha, no values, not a number).
std::optional<float> heading_of(const OrientationReading& reading);

// Whether a picture is fetched ahead of its first use for a player of `language`: every
// picture but the other language's ("ui/start_btn_e" is English, "ui/start_btn_j"
// Japanese, "ui/button" both). The game shows Japanese pictures only for "ja".
bool picture_fetched_ahead(std::string_view picture_id, std::string_view language);

// A browser knows only whether it is online; a phone's carrier data looks the same.
inline Reachability reachability_of_online(bool online) { return online ? Reachability::Local : Reachability::None; }

}  // namespace tp::web
