// The default data folder, following the XDG base directory rules.
#include "platform/stores/data_dir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tp {

std::filesystem::path default_data_dir() {
  namespace fs = std::filesystem;
  // Relative values are to be ignored, as the XDG base directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "trainpuzzle" / "";
  // Built as a path, not by assigning to a std::string: GCC 12's -Wrestrict misfires there.
  fs::path home = ".";
  if (const char* h = std::getenv("HOME"); h && *h)
    home = fs::path(h);
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
    home = fs::path(pw->pw_dir);
  return fs::path(home) / ".local" / "share" / "trainpuzzle" / "";
}

}  // namespace tp
