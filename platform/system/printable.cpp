// Escaping outside text for printed lines.
#include "platform/system/printable.h"

#include <cstddef>
#include <cstdint>

namespace tp {

namespace {

// The length of the valid UTF-8 sequence at `at` (1 to 4), or 0 when the byte there
// does not start one: a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF or a sequence cut short.
std::size_t sequence_length(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2, cp = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3, cp = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4, cp = lead & 0x07u;
  else
    return 0;
  if (at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (byte(at + i) & 0x3Fu);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Escapes `text` into `out` until `limit` bytes of output; returns where it stopped.
// `named_breaks`: a line break as "\n" and a carriage return as "\r", else as \xNN.
std::size_t escape_into(std::string& out, std::string_view text, std::size_t limit, bool named_breaks) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto hex = [&](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  std::size_t i = 0;
  while (i < text.size() && out.size() < limit) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = sequence_length(text, i);
    if (n == 0) {
      hex(c);
      ++i;
    } else if (n == 1) {
      if (named_breaks && c == '\n')
        out += "\\n";
      else if (named_breaks && c == '\r')
        out += "\\r";
      else if (c < 0x20 || c == 0x7F)
        hex(c);
      else
        out += static_cast<char>(c);
      ++i;
    } else {
      // U+0080 to U+009F, the C1 controls (CSI, OSC...), are C2 80 to C2 9F.
      const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
      if (c1) {
        hex(c);
        hex(static_cast<unsigned char>(text[i + 1]));
      } else {
        out.append(text.substr(i, n));
      }
      i += n;
    }
  }
  return i;
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  escape_into(out, text, static_cast<std::size_t>(-1), true);
  return out;
}

std::string printable(std::string_view text) {
  constexpr std::size_t kMax = 300;
  std::string out;
  if (escape_into(out, text, kMax, false) < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace tp
