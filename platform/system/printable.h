// Text of the outside world (a save key, a script line, an address, a file name) made fit
// for a line on a terminal or a log: nothing in it can move the cursor, retitle the
// window or start an escape sequence, whatever bytes it holds.
#pragma once

#include <string>
#include <string_view>

namespace tp {

// The text with C0 controls, DEL, C1 controls (U+0080 to U+009F) and every byte that is
// not part of valid UTF-8 written as \xNN, one escape a byte; a line break reads "\n" and
// a carriage return "\r". Valid characters, Japanese among them, stay as they are.
std::string escaped(std::string_view text);

// The same escapes, line breaks too as \xNN, cut after 300 bytes of output at a character
// boundary, then "... (N bytes)" with N the size of `text`: for one-line error messages,
// so that a binary or megabyte-long input can neither flood nor garble them.
std::string printable(std::string_view text);

}  // namespace tp
