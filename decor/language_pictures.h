// Pictures in the scene's language: on its first frame the component gives its own
// object's picture the Japanese or the English member of its pair.
//   Image_Change_Script   the interface image (Image)
//   Sprite_Change_Script  the scene picture (SpriteRenderer)
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace tp {

class Image_Change_Script : public Component {
  TP_COMPONENT(Image_Change_Script)
 public:
  std::string Sprite_Change_j;
  std::string Sprite_Change_e;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

class Sprite_Change_Script : public Component {
  TP_COMPONENT(Sprite_Change_Script)
 public:
  std::string Sprite_Change_j;
  std::string Sprite_Change_e;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
