// The real main scene for the menu and pop-up tests: taps on controls by name, the
// events since a mark as "kind: text" lines, and the board's state in one call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/view.h"
#include "puzzle_fixture.h"

namespace tp::test {

struct MenuGame : PuzzleGame {
  // With the shipped settings, so the links have their hosts; `progress_folder` as the
  // desktop gives it (none: a phone's or a browser's storage).
  explicit MenuGame(const char* language = "ja", std::string progress_folder = {}) : PuzzleGame(false) {
    settings = Settings::from_json(*assets.read_text("settings.json"), "settings.json");
    set_test_units();
    device.set_language(language);
    device.set_progress_folder(std::move(progress_folder));
    start();
    wait(0.3);  // the start-time answers of the ad and consent networks are in
  }

  // A press and a release over the first active object of that name (2 frames).
  bool tap(std::string_view name) { return tap(scene().find(name)); }
  bool tap(ObjectRef o) {
    if (!o) return false;
    const Vec2 at = screen_position(scene(), *o);
    frame({at, true, true, false});
    frame({at, false, false, true});
    return true;
  }
  // Forgets the events so far; `since_mark` shows what came after.
  void mark() { marked = recorder.events.size(); }
  std::vector<std::string> since_mark(std::initializer_list<EventKind> kinds = {EventKind::Log, EventKind::Sound,
                                                                                EventKind::Url, EventKind::Ad}) const {
    static const char* names[] = {"log",  "sound", "scene", "url",   "ad",  "consent",
                                  "save", "prefs", "dump",  "store", "info"};
    std::vector<std::string> out;
    for (std::size_t i = marked; i < recorder.events.size(); ++i) {
      const Event& e = recorder.events[i];
      for (EventKind k : kinds)
        if (e.kind == k) out.push_back(std::string(names[static_cast<int>(e.kind)]) + ": " + e.text);
    }
    return out;
  }
  int count_tagged(std::string_view tag) { return static_cast<int>(scene().find_all_with_tag(tag).size()); }
  std::size_t marked = 0;
};

}  // namespace tp::test
