// Pictures in the scene's language: on its first frame the component gives its own
// object's picture the Japanese or the English member of its pair.
//   LanguageImage   the interface image (Image)
//   LanguageSprite  the scene picture (SpriteRenderer)
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace tp {

class LanguageImage : public Component {
  TP_COMPONENT_NAMED(LanguageImage, "Image_Change_Script")
 public:
  std::string Sprite_Change_j;
  std::string Sprite_Change_e;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

class LanguageSprite : public Component {
  TP_COMPONENT_NAMED(LanguageSprite, "Sprite_Change_Script")
 public:
  std::string Sprite_Change_j;
  std::string Sprite_Change_e;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
