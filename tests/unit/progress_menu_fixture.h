// The main scene with the menu's progress section driven by taps on its real controls: open the
// menu, tap a control by name, read a control's picture.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/view.h"
#include "puzzle_fixture.h"

namespace tp::test {

struct ProgressMenuGame : PuzzleGame {
  using PuzzleGame::PuzzleGame;

  // Opens the menu by its settings button and waits out the pop-in.
  void open_menu() {
    tap("SET_btn");
    wait(0.75);
  }
  // Closes it by its close mark.
  void close_menu() { tap("close_btn"); }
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
};

}  // namespace tp::test
