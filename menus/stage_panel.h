// The stage panel on the lock toggle "Set_BTN_btn": paints the eight stage buttons as
// locked, reached or chosen, shows the toggle as free or fixed, and releases a fixed
// shuffle count when the toggle is tapped. It comes with each copy of the main menu, so
// it reads the puzzle's state afresh every time the menu opens.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/visuals.h"
#include "puzzle/progress.h"

namespace tp {

class MainPuzzle;

class StagePanel : public Component {
  TP_COMPONENT_NAMED(StagePanel, "SelectStage_Script")
 public:
  static constexpr int kStages = 8;

  // ---- Editor fields
  std::string Sprite_Change_j, Sprite_Change_e;      // the toggle while free
  std::string Sprite_Change_j_2, Sprite_Change_e_2;  // the toggle while a count is fixed
  ObjectRef button01, button02, button03, button04, button05, button06, button07, button08;
  std::string Sprite00;  // kept for the scene; nothing draws it
  std::string Sprite01, Sprite02, Sprite03, Sprite04, Sprite05, Sprite06, Sprite07, Sprite08;  // reached
  std::string Sprite01_1, Sprite02_1, Sprite03_1, Sprite04_1, Sprite05_1, Sprite06_1, Sprite07_1,
      Sprite08_1;  // chosen

  // ---- Copies of the puzzle's state
  ComponentRef<MainPuzzle> GameController;
  // The puzzle's record as the menu opened (the level is the test level in test mode);
  // the lock and the stage then follow the panel's own taps.
  Progress progress{0, 0, 0, false, 0, 0, 0, 0};
  bool testmode = false;
  int test_level = 0;
  int total_ok_answers = 0;  // kept for the scene; nothing counts answers
  int total_no_answers = 0;  // kept for the scene
  float total_playTime = 0;
  ComponentRef<Image> spriteRenderer;  // the toggle's own image

  void on_create() override;
  void on_first_frame() override;
  void inspect(Inspector& in) override;

  // Shows the fixed stage as chosen and every other reached stage as reached.
  void show_chosen_stage();
  // Gives every reached stage button its picture. While no count is fixed it also moves
  // the puzzle's stage to the highest reached stage.
  void show_reached_stages();
  // Shows the toggle's picture for the flag; while free also stores the lock as off.
  void show_lock_toggle();
  // The toggle's tap: releases a fixed count; ignored while free.
  void release_lock();
  void copy_progress();
  void set_fixed_stage(int value);
  void set_lock(bool value);

  // Stage button k (1 to 8) and its pictures.
  ObjectRef& button(int k);
  std::string& reached_picture(int k);
  std::string& chosen_picture(int k);

 private:
  void show(int k, const std::string& picture);
  bool japanese() const;
};

}  // namespace tp
