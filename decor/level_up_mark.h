// The level-up mark: the picture of the device language, growing and fading out over
// 1.2 s; gone 1.3 s after its first frame.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/visuals.h"

namespace tp {

class LevelUpMark : public Component {
  TP_COMPONENT_NAMED(LevelUpMark, "LEVELUP_Script")
 public:
  std::string Sprite_Change_j;
  std::string Sprite_Change_e;

  void on_create() override;
  void on_first_frame() override;
  void inspect(Inspector& in) override;

 private:
  ComponentRef<Image> image;
};

}  // namespace tp
