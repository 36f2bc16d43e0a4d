// The menu's progress section. For now it holds only its field: the score list, the
// reset entry and the stage panel are added here, as children laid out inside the field.
#include "scenes/menu_progress_section.h"

#include "platform/visuals.h"

namespace tp::scenes {

ObjectDef menu_progress_section() {
  return ObjectDef("ProgressSection").at(kProgressSectionAt).add<Image>([](Image& i) {
    i.picture = "ui/menu_section";
    i.size = kProgressSectionSize;
  });
}

}  // namespace tp::scenes
