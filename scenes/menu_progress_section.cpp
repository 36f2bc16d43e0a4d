// The menu's progress section: its field, with the score list, the reset entry and the
// stage panel laid out inside it.
#include "scenes/menu_progress_section.h"

#include "platform/engine/visuals.h"
#include "scenes/progress_section.h"

namespace tp::scenes {

ObjectDef menu_progress_section() {
  return ObjectDef("ProgressSection")
      .at(kProgressSectionAt)
      .add<Image>([](Image& i) {
        i.picture = "ui/menu_section";
        i.size = kProgressSectionSize;
      })
      .child(progress_section());
}

}  // namespace tp::scenes
