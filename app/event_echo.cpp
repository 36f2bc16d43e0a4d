// The windowed game's event lines: the stream on request, the faults always.
#include "app/event_echo.h"

#include <cstdlib>
#include <string_view>

namespace tp::app {

bool reports_a_fault(const Event& e) {
  const std::string_view t = e.text;
  switch (e.kind) {
    case EventKind::Log:
      // The stores speak in the log only when something is wrong with a file or the
      // data folder; the ad and consent answers log their errors as "error ...".
      return t.starts_with("save file: ") || t.starts_with("preferences: ") || t.starts_with("consent file: ") ||
             t.starts_with("error") || t.starts_with("scene not found: ");
    case EventKind::Save:
    case EventKind::Prefs:
    case EventKind::Consent: return t.starts_with("failed");
    case EventKind::Notice: return true;  // what the player is told on screen: progress not kept, a page not opened
    default: return false;
  }
}

bool log_asked_by_environment() {
  const char* v = std::getenv("TP_LOG");
  return v && *v && std::string_view(v) != "0";
}

void EventEcho::operator()(double time, const Event& e) const {
  const std::string line = event_line(time, e);
  if (stream_) {
    // Each line as it happens, on a pipe too: `--log | tee` ended by a hang-up, or a
    // program waiting for a line, gets every event played so far.
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
  }
  if (reports_a_fault(e)) {
    std::fputs("trainpuzzle: ", err_);
    std::fputs(line.c_str(), err_);
  }
}

}  // namespace tp::app
