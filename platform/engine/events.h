// The stream of everything a player could notice: debug log lines, sounds, scene
// changes, opened addresses, ad and consent traffic, store writes, and the notices that
// tell the player of a trouble the game cannot mend (see platform/system/notices.h).
// Services emit into it; the app prints it, tests read it. It never changes game state.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class EventKind { Log, Sound, Scene, Url, Ad, Consent, Save, Prefs, Dump, Store, Info, Notice };

// The word the runner prints before the colon ("log", "sound", ...).
std::string_view event_kind_name(EventKind kind);

struct Event {
  EventKind kind;
  std::string text;
};

class EventLog {
 public:
  using Listener = std::function<void(const Event&)>;

  // Sends one event to every listener, in the order they subscribed.
  void emit(EventKind kind, std::string text);
  // The debug log: one plain line per event, no levels.
  void log(std::string line) { emit(EventKind::Log, std::move(line)); }

  // Listeners live as long as the log; there is no unsubscribe (the app owns both).
  void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<Listener> listeners_;
};

// Collects events for tests.
class EventRecorder {
 public:
  explicit EventRecorder(EventLog& log) {
    log.subscribe([this](const Event& e) { events.push_back(e); });
  }
  std::vector<std::string> lines(EventKind kind) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.kind == kind) out.push_back(e.text);
    return out;
  }
  bool has(EventKind kind, std::string_view text) const {
    for (const auto& e : events)
      if (e.kind == kind && e.text == text) return true;
    return false;
  }
  void clear() { events.clear(); }
  std::vector<Event> events;
};

}  // namespace tp
