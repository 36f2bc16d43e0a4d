// The keywords of every ad request, by the device's own language (not the game's, so
// ForceEnglish leaves them alone). The interstitial keeps "電車" on every device.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/system/device.h"

namespace tp {

inline bool device_is_japanese(const Device& device) { return device.language() == "ja"; }

inline AdRequest banner_request(const Device& device) {
  if (device_is_japanese(device)) return {{"ゲーム", "モバイルゲーム", "電車"}};
  return {{"game", "mobile games", "train"}};
}

inline AdRequest interstitial_request(const Device& device) {
  if (device_is_japanese(device)) return {{"ゲーム", "モバイルゲーム", "電車"}};
  return {{"game", "mobile games", "電車"}};
}

}  // namespace tp
