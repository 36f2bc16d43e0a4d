// The event stream: names of the kinds and delivery to listeners.
#include "platform/engine/events.h"

namespace tp {

// Turns an event kind into its printed word, and hands each emitted event to the listeners
// synchronously, before emit() returns.
std::string_view event_kind_name(EventKind kind) {
  switch (kind) {
    case EventKind::Log: return "log";
    case EventKind::Sound: return "sound";
    case EventKind::Scene: return "scene";
    case EventKind::Url: return "url";
    case EventKind::Ad: return "ad";
    case EventKind::Consent: return "consent";
    case EventKind::Save: return "save";
    case EventKind::Prefs: return "prefs";
    case EventKind::Dump: return "dump";
    case EventKind::Store: return "store";
    case EventKind::Info: return "info";
    case EventKind::Notice: return "notice";
  }
  // Reached only by a value outside the enumerators, as the switch covers them all.
  return "?";
}

void EventLog::emit(EventKind kind, std::string text) {
  const Event event{kind, std::move(text)};
  // A listener must not subscribe another from inside its call: growing the vector would
  // invalidate this loop.
  for (const auto& listener : listeners_) listener(event);
}

}  // namespace tp
