// Strings from the JavaScript libraries.
#include "platform/web/web_api.h"

#include <cstdlib>

namespace tp::web {

std::string take_js_string(char* s) {
  if (!s) return {};
  std::string out(s);
  std::free(s);
  return out;
}

}  // namespace tp::web
