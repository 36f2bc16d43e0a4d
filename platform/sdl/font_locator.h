// Finding a font with Japanese glyphs on this machine: IPA P Gothic (Debian's
// fonts-ipafont-gothic) first, at its usual path or wherever fontconfig knows it, then
// the monospaced IPA Gothic. TP_FONT names a file to use instead.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tp::sdl {

class FontNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The font file to use; throws FontNotFound listing everything that was tried.
std::filesystem::path find_japanese_font();

}  // namespace tp::sdl
