<<<<<<< HEAD
// The main scene with the settings menu driven by taps on its real controls: open the
// menu, tap a control by name, read a control's picture.
=======
// The real main scene for the menu and pop-up tests: taps on controls by name, the
// events since a mark as "kind: text" lines, and the board's state in one call.
>>>>>>> menus
#pragma once

#include <string>
#include <string_view>
<<<<<<< HEAD

#include "platform/view.h"
#include "puzzle_fixture.h"
#include "scenes/progress_section.h"
=======
#include <vector>

#include "platform/view.h"
#include "puzzle_fixture.h"
>>>>>>> menus

namespace tp::test {

struct MenuGame : PuzzleGame {
<<<<<<< HEAD
  using PuzzleGame::PuzzleGame;

  // Opens the menu as its settings button does (pause, then the panel into the pop-up
  // canvas) and waits out the pop-in.
  void open_menu() {
    static const Template menu =
        make_template(ObjectDef("menu_panel").tagged("Set_menu").child(scenes::progress_section()));
    gc().Popupon();
    scene().instantiate(menu, scene().find("Canvas_PopUp"));
    wait(0.75);
  }
  // Closes it as its close button does.
  void close_menu() {
    gc().Popupoff();
    scene().remove(scene().find_with_tag("Set_menu"));
    frame();
  }
  // A press and a release on the control, one frame each.
  void tap(ObjectRef control) {
    const Vec2 at = screen_position(scene(), *control);
    frame({at, true, true, false});
    frame({at, false, false, true});
  }
  void tap(std::string_view name) { tap(scene().find(name)); }
  std::string picture_of(std::string_view name) { return scene().find(name)->get<Image>()->picture; }
  // The picture of each stage button, by state: "on", "chosen" or "locked".
  std::vector<std::string> stage_looks() {
    std::vector<std::string> out;
    for (int k = 1; k <= 8; ++k) {
      const std::string p = picture_of("button0" + std::to_string(k));
      const std::string prefix = "ui/stage_" + std::to_string(k) + "_";
      out.push_back(p.rfind(prefix, 0) == 0 ? p.substr(prefix.size()) : p);
    }
    return out;
  }
=======
  explicit MenuGame(const char* language = "ja") : PuzzleGame(false) {
    device.set_language(language);
    start();
  }

  // A press and a release over the first active object of that name (2 frames).
  bool tap(std::string_view name) {
    ObjectRef o = scene().find(name);
    if (!o) return false;
    const Vec2 at = screen_position(scene(), *o);
    frame({at, true, true, false});
    frame({at, false, false, true});
    return true;
  }
  // Forgets the events so far; `since_mark` shows what came after.
  void mark() { marked = recorder.events.size(); }
  std::vector<std::string> since_mark(std::initializer_list<EventKind> kinds = {EventKind::Log, EventKind::Sound, EventKind::Url, EventKind::Ad}) const {
    static const char* names[] = {"log", "sound", "scene", "url", "ad", "consent", "save", "prefs", "dump", "store", "info"};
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
>>>>>>> menus
};

}  // namespace tp::test
