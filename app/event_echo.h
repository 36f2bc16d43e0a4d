// Where the windowed game writes its events. The headless runner prints the whole stream
// on standard output; a window is not a console, so there the stream is printed only when
// asked (--log or TP_LOG), while what went wrong (a store that cannot keep the progress, a
// file moved aside, an error answered by the ad or consent network, an unknown scene)
// always goes to standard error.
#pragma once

#include <cstdio>
#include <string>

#include "app/run_basics.h"
#include "platform/engine/events.h"

namespace tp::app {

// True for the events that report a fault rather than play.
bool reports_a_fault(const Event& e);

// TP_LOG set to anything but "" or "0".
bool log_asked_by_environment();

class EventEcho {
 public:
  EventEcho(bool stream, std::FILE* out = stdout, std::FILE* err = stderr) : stream_(stream), out_(out), err_(err) {}
  void operator()(double time, const Event& e) const;

 private:
  bool stream_;
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace tp::app
