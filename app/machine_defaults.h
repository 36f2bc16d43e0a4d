// The values that come from the machine when the command line does not give them: the
// seed from the clock, today's date, the system language, the data and assets folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"

namespace tp::app {

// Fills the seed, the date and the language where they are unset and returns one line
// for each value so chosen ("seed 12345", "date 2026-05-01", "lang en").
std::vector<std::string> resolve_machine_defaults(Options& options);

// --assets, else an "assets" folder beside the executable, else the installed one
// (../share/games/trainpuzzle/assets from the executable), else the build's own.
std::filesystem::path assets_folder(const Options& options);
// --data-dir, else the user's data folder.
std::filesystem::path data_folder(const Options& options);

}  // namespace tp::app
