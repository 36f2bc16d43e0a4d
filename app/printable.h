// Text of the outside world (a script line, an argument) made fit for a one-line message
// on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace tp::app {

// Control characters escaped as \xNN and at most 300 bytes of `text`, then "... (N bytes)",
// so that a binary or megabyte-long input can neither flood nor garble an error line.
std::string printable(std::string_view text);

}  // namespace tp::app
