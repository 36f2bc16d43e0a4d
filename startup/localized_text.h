// A label written in the scene's language: its Text gets text_j or text_e as soon as
// the label exists (an inactive panel's label when the panel is first shown), so it
// never shows a frame of the other language or of nothing.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace tp {

class LocalizedText : public Component {
  TP_COMPONENT(LocalizedText)
 public:
  std::string text_j;
  std::string text_e;

  void on_create() override;
  void inspect(Inspector& in) override {
    in.field("text_j", text_j);
    in.field("text_e", text_e);
  }
};

}  // namespace tp
