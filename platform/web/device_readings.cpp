// Browser readings into the game's device values.
#include "platform/web/device_readings.h"

#include <cctype>
#include <cmath>

namespace tp::web {

std::string language_of_tag(std::string_view tag) {
  std::string lang;
  for (char c : tag) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang.size() < 2 || lang.size() > 3) return "en";
  return lang;
}

namespace {

std::optional<float> normalized(double degrees) {
  if (!std::isfinite(degrees)) return std::nullopt;
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d >= 360.0) d = 0;  // fmod of a value just below a multiple of 360 rounding up
  return static_cast<float>(d);
}

}  // namespace

std::optional<float> heading_of(const OrientationReading& r) {
  if (r.compass) return normalized(*r.compass);
  if (r.alpha && r.absolute) return normalized(360.0 - *r.alpha);
  return std::nullopt;
}

bool picture_fetched_ahead(std::string_view id, std::string_view language) {
  const std::string_view other = language == "ja" ? "_e" : "_j";
  return !id.ends_with(other);
}

}  // namespace tp::web
