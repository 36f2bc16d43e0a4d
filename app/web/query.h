// What the running game shows, as JSON for the page's tpQuery(): the scene, the
// language, the clear count, the tappable controls with their touch areas, the drawn
// labels with their font sizes and boxes, and the board with the next drag a player who
// knows the answer would make, all placed in page coordinates (CSS pixels
// from the top left), where a touch lands on them. Read-only.
#pragma once

#include <string>

#include "app/web/web_game.h"

namespace tp::app {

std::string query_json(const WebGame& game);

}  // namespace tp::app
