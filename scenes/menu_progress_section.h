// The progress section of the main scene's menu panel: the score list with its reset
// entry and the stage panel ("Set_BTN_btn" with its eight stage buttons) stand here.
//
// The section is the right half of the panel: its local origin is (390, -50) in the
// panel root's reference pixels, and it is a field of 760 x 780 around that origin
// (x from -380 to 380, y from -390 to 390). Its children are laid out in that field;
// the panel's band (title and close mark) and the left column (support links) are
// outside it. The panel copies it in with the rest of the menu, so everything here is
// created when the menu opens and removed when the menu closes.
#pragma once

#include "platform/engine/object_def.h"

namespace tp::scenes {

inline constexpr Vec3 kProgressSectionAt{390, 12, 0};
inline constexpr Vec2 kProgressSectionSize{760, 740};

// The section object "ProgressSection", with everything that belongs in it.
ObjectDef menu_progress_section();

}  // namespace tp::scenes
