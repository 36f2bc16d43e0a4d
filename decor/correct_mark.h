// The correct mark that the clear sequence puts up: it springs to its size and is gone
// 1.3 s after its first frame.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class CorrectMark : public Component {
  TP_COMPONENT_NAMED(CorrectMark, "mrubatsu_Script")
 public:
  void on_first_frame() override;
};

}  // namespace tp
