// The services beneath every scene. They outlive scene changes: the save file, the
// preferences store, the settings and the ad and consent networks are all that a scene
// change keeps.
#pragma once

#include "platform/ad_service.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/consent_service.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/save_file.h"
#include "platform/settings.h"

namespace tp {

struct Services {
  EventLog& events;
  Random& random;
  Device& device;
  Settings& settings;
  SaveFile& save;
  PrefsStore& prefs;
  AudioOut& audio;
  AssetStore& assets;
  AdService& ads;
  ConsentService& consent;

  void log(std::string line) const { events.log(std::move(line)); }
};

}  // namespace tp
