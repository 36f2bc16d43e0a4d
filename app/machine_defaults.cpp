// Reading the clock, the locale and the executable's place: the only machine reads of a
// headless run.
#include "app/machine_defaults.h"

#include "app/run_basics.h"
#include "platform/sdl/system_info.h"
#include "platform/stores/data_dir.h"

namespace tp::app {

std::vector<std::string> resolve_machine_defaults(Options& options) {
  std::vector<std::string> chosen;
  if (!options.seed) {
    options.seed = clock_seed();
    chosen.push_back("seed " + std::to_string(*options.seed));
  }
  if (!options.date) {
    options.date = sdl::today_local();
    chosen.push_back("date " + options.date->to_string());
  }
  if (!options.language) {
    options.language = sdl::system_language();
    chosen.push_back("lang " + *options.language);
  }
  return chosen;
}

std::filesystem::path assets_folder(const Options& options) {
  if (options.assets) return *options.assets;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Beside the executable (a folder copied as it is), then where an install puts them
    // (games/trainpuzzle and share/games/trainpuzzle/assets under one prefix).
    for (const auto& candidate : {exe.parent_path() / "assets",
                                  exe.parent_path().parent_path() / "share" / "games" / "trainpuzzle" / "assets"}) {
      if (std::filesystem::is_regular_file(candidate / "settings.json", ec)) return candidate;
    }
  }
  return TP_SOURCE_ASSETS;
}

std::filesystem::path data_folder(const Options& options) {
  return options.data_dir ? *options.data_dir : default_data_dir();
}

}  // namespace tp::app
