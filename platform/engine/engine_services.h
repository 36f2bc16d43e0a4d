// The engine's share of the services beneath every scene: the event stream, the sound
// output and the frame services it pumps. The game's own bundle (`Services`, defined
// above the engine) rides along for the components; the engine keeps the reference and
// never looks inside, as a library keeps a caller's user data.
#pragma once

#include "platform/engine/audio.h"
#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"

namespace tp {

struct Services;

struct EngineServices {
  EventLog& events;
  AudioOut& audio;
  FrameServices frame_services;
  Services& game;
};

}  // namespace tp
