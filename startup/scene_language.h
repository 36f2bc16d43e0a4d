// The scene's language: Japanese on a device set to Japanese, English everywhere else.
// Every Japanese/English pair in the game (fields ending _j and _e) is chosen by
// japanese(). The decision is taken once, as the scene is created, so every reader of
// one scene sees the same answer; a change of device language shows at the next scene.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class SceneLanguage : public Component {
  TP_COMPONENT_NAMED(SceneLanguage, "LocalizationController")
 public:
  // Editor switch: English whatever the device says.
  bool ForceEnglish = false;

  // True for Japanese, false for English.
  bool japanese();

  void on_create() override { decide(); }
  void inspect(Inspector& in) override;

 private:
  // Runs once; a reader created in the same batch before us still gets the real answer.
  void decide();
  bool _isJapanese = false;
  bool decided_ = false;
};

}  // namespace tp
