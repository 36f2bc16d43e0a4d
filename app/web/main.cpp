// The game in a browser tab: the web backend beneath the same services and scenes as the
// desktop's. The data files (settings, catalogue, the lists of pictures and sounds) are
// built into the program; pictures and sounds are fetched by the browser from assets/.
// The save file and the preferences live in the page's localStorage. Every event a
// player could notice goes to the console as one line, as the desktop prints it.
//
// The page may ask the running game what it shows through tpQuery() (see query.cpp):
// the browser tests choose their touches from it instead of reading pixels.
#include <cstdio>
#include <emscripten/emscripten.h>
#include <memory>
#include <optional>

#include "app/run_basics.h"
#include "app/web/query.h"
#include "app/web/web_game.h"
#include "platform/web/web_api.h"

namespace {

// The game lives from main() on until the page closes; the browser calls back into it.
std::unique_ptr<tp::app::WebGame>& the_game() {
  static std::unique_ptr<tp::app::WebGame> game;
  return game;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tpw_query() {
  static std::string answer;
  answer = the_game() ? tp::app::query_json(*the_game()) : std::string("null");
  return answer.c_str();
}

// The work of each frame since the last call, as a JSON array of milliseconds (the
// frame benchmark reads it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tpw_frame_work() {
  static std::string answer;
  answer = "[";
  if (the_game())
    for (double ms : the_game()->take_frame_work()) answer += (answer.size() > 1 ? "," : "") + std::to_string(ms);
  answer += "]";
  return answer.c_str();
}

int main() {
  try {
    the_game() = std::make_unique<tp::app::WebGame>("/assets", tp::app::clock_seed());
    the_game()->start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trainpuzzle: %s\n", e.what());
    return 1;
  }
  return 0;
}
