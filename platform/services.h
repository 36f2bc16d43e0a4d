// The services beneath every scene. They outlive scene changes: the save file, the
// preferences store and the settings are all that a scene change keeps.
#pragma once

#include "platform/assets.h"
#include "platform/audio.h"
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

  void log(std::string line) const { events.log(std::move(line)); }
};

}  // namespace tp
