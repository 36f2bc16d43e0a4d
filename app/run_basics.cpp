// The seed, the device values and the event line shared by every front end.
#include "app/run_basics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/system/printable.h"

namespace tp::app {

std::uint64_t clock_seed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) %
         1'000'000'000u;
}

DeviceValues DeviceValues::from(const Options& o) {
  DeviceValues v;
  v.platform = o.platform;
  v.language = o.language;
  if (o.network != Reachability::Local) v.network = o.network;
  v.date = o.date;
  v.heading = o.heading;
  return v;
}

void DeviceValues::apply(BasicDevice& device) const {
  device.set_platform(platform);
  if (language) device.set_language(*language);
  if (network) device.set_reachability(*network);
  if (date) device.set_date(*date);
  if (heading) device.set_heading(*heading);
}

std::string event_line(double time, const Event& e) {
  // printf's form, which std::to_chars gives on the desktop too; the browser's library
  // has no floating-point to_chars.
  char buf[48];
  const int n = std::snprintf(buf, sizeof buf, "%.3f", time);
  std::string line(buf, n > 0 ? static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof buf) - 1)) : 0);
  line += ' ';
  line += event_kind_name(e.kind);
  line += ": ";
  line += escaped(e.text);  // a crafted save key or address must not reach the terminal raw
  line += '\n';
  return line;
}

}  // namespace tp::app
