// The command line of trainpuzzle, shared by the headless runner and the windowed game.
// Options take their value as the next argument or after '=' (`--seed 7`, `--seed=7`);
// given twice, the later one wins (so a test harness may put fixed options first).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/date.h"
#include "platform/system/device.h"

namespace tp::app {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::string> script;  // path, or "-" for standard input (headless only)

  // Shared by both modes. Unset values get their defaults from the machine (see
  // resolve_machine_defaults in runner.h) or, for the data folder, default_data_dir().
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> language;  // "ja" or "en"
  RuntimePlatform platform = RuntimePlatform::Other;
  std::optional<Date> date;
  Reachability network = Reachability::Local;
  std::optional<std::string> scene;
  int fps = 60;
  std::vector<std::string> settings;  // KEY=VALUE, in order
  std::optional<float> heading;
  std::optional<std::filesystem::path> assets;

  // The windowed game only.
  bool fullscreen = false;
  // Print the event stream on standard output, as the headless runner always does
  // (also when the environment sets TP_LOG to anything but empty or 0).
  bool log = false;
  std::optional<std::pair<int, int>> window;  // width, height
  struct ScreenshotAt {
    double seconds;
    std::string file;
  };
  std::vector<ScreenshotAt> screenshots_at;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name.
ParsedOptions parse_options(const std::vector<std::string_view>& args);

// The text of --help.
std::string help_text();

}  // namespace tp::app
