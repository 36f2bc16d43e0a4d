// Font lookup: fixed paths, then fontconfig's fc-match.
#include "platform/sdl/font_locator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tp::sdl {

namespace {

// The output of `fc-match -f %{file} FAMILY`, or empty. The family names are our own
// constants, never input.
std::string fc_match(const char* family) {
  const std::string command = std::string("fc-match -f '%{file}' '") + family + "' 2>/dev/null";
  struct PipeClose {
    void operator()(FILE* f) const { pclose(f); }
  };
  std::unique_ptr<FILE, PipeClose> pipe(popen(command.c_str(), "r"));
  if (!pipe) return {};
  std::string out;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  return out;
}

}  // namespace

std::filesystem::path find_japanese_font() {
  namespace fs = std::filesystem;
  std::string tried;
  auto usable = [&](const fs::path& p) {
    tried += "\n  " + p.string();
    std::error_code ec;
    return fs::is_regular_file(p, ec);
  };

  if (const char* forced = std::getenv("TP_FONT"); forced && *forced) {
    if (usable(forced)) return forced;
    throw FontNotFound("TP_FONT names a font that does not exist:" + tried);
  }
  for (const char* path :
       {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "/usr/share/fonts/truetype/ipafont-gothic/ipagp.ttf"})
    if (usable(path)) return path;
  for (const char* family : {"IPAPGothic", "IPAGothic"}) {
    const std::string found = fc_match(family);
    tried += "\n  fc-match " + std::string(family) + (found.empty() ? " (no answer)" : " → " + found);
    // fc-match always answers with some font; only accept one of the IPA files.
    if (found.find("ipag") != std::string::npos || found.find("japanese-gothic") != std::string::npos) {
      std::error_code ec;
      if (fs::is_regular_file(found, ec)) return found;
    }
  }
  throw FontNotFound("no font with Japanese glyphs found (install fonts-ipafont-gothic); looked for:" + tried);
}

}  // namespace tp::sdl
