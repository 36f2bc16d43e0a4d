// The title scene's controller: puts the game's name and the start button, in the
// scene's language, onto the canvas.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class TitleController : public Component {
  TP_COMPONENT_NAMED(TitleController, "Title_controller_Script")
 public:
  Template title_name_j;
  Template title_name_e;
  Template start_btn_j;
  Template start_btn_e;
  // Receives the copies; they keep their own local placement under it.
  ObjectRef canvas;

  void on_first_frame() override;
  void inspect(Inspector& in) override { in.field("canvas", canvas); }
};

}  // namespace tp
