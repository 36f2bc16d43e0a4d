// The services beneath every scene. They outlive scene changes: the save file, the
// preferences store, the settings, the ad and consent networks and the player's notices
// are all that a scene change keeps. `frame_services` are the ones the engine pumps every
// frame (our own ad and consent networks, the notices); the engine sees only its share
// (see engine_services.h).
#pragma once

#include "platform/ads/ad_service.h"
#include "platform/ads/consent_service.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"
#include "platform/stores/save_file.h"
#include "platform/system/assets.h"
#include "platform/system/device.h"
#include "platform/system/notices.h"
#include "platform/system/random.h"
#include "platform/system/settings.h"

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
  PlayerNotices& notices;
  FrameServices frame_services;

  void log(std::string line) const { events.log(std::move(line)); }

  // What the engine and its scenes take: they keep this bundle for the components.
  operator EngineServices() { return {events, audio, frame_services, *this}; }
};

}  // namespace tp
