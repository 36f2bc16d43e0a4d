// What the window, the browser and the runner do alike at the start of a run and for
// every event: the seed taken when none is given, the device as the command line sets
// it, and the line an event prints as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/engine/events.h"
#include "platform/system/device.h"

namespace tp::app {

// A seed from the clock, below 10^9 so that it can be typed back as --seed.
std::uint64_t clock_seed();

// The device values a run sets; what is unset keeps what the device found (the system's
// language, today's date, the system's network).
struct DeviceValues {
  RuntimePlatform platform = RuntimePlatform::Other;
  std::optional<std::string> language;
  std::optional<Reachability> network;
  std::optional<Date> date;
  std::optional<float> heading;

  // As the command line gives them (--network local, the default, sets nothing).
  static DeviceValues from(const Options& options);
  void apply(BasicDevice& device) const;
};

// One line as every front end prints it: "TIME KIND: TEXT\n", TEXT escaped (line breaks
// as \n, other controls and broken UTF-8 as \xNN).
std::string event_line(double time, const Event& e);

}  // namespace tp::app
