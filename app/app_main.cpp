// From the arguments to a run.
#include "app/app_main.h"

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

#include "app/app_services.h"
#include "app/game_data_check.h"
#include "app/machine_defaults.h"
#include "app/options.h"
#include "app/runner.h"
#include "app/windowed.h"
#include "platform/stores/read_file.h"
#include "platform/system/printable.h"

namespace tp::app {

int app_main(int argc, char** argv, std::function<void(SceneRegistry&)> add_scenes) {
  // A file size limit (ulimit -f) would kill the game at its first write; ignored, the
  // write fails with EFBIG and goes down the stores' failed-write path instead.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  ParsedOptions parsed = parse_options(args);
  if (!parsed.ok()) {
    std::cerr << "trainpuzzle: " << parsed.error << '\n';
    return 2;
  }
  Options& options = parsed.options;
  if (options.help) {
    std::cout << help_text();
    return 0;
  }
  // Checked before anything opens a file: with descriptor 0 closed, the first file opened
  // (a picture, the save file) would take its number and be read as the script.
  if (options.script == "-" && ::fcntl(0, F_GETFD) < 0) {
    std::cerr << "trainpuzzle: cannot read the script: standard input is closed\n";
    return 2;
  }
  // Refused here, before any scene, so that neither mode starts on broken game data.
  if (auto fault = game_data_fault(assets_folder(options))) {
    std::cerr << "trainpuzzle: cannot start: " << printable(*fault) << '\n';
    return 2;
  }
  if (!options.headless) {
    // The runner reports a bad setting at each start; the window checks before it opens,
    // and its services take these settings instead of reading the file again.
    std::optional<Settings> settings;
    try {
      settings = load_settings(FileAssetStore(assets_folder(options)), options.settings);
    } catch (const SettingsError& e) {
      std::cerr << "trainpuzzle: cannot start: settings: " << printable(e.what()) << '\n';
      return 2;
    }
    return run_windowed(options, WhenDone::ExitProcess, std::move(settings));
  }

  HeadlessRun run;
  run.info = resolve_machine_defaults(options);
  run.assets_dir = assets_folder(options);
  run.data_dir = data_folder(options);
  run.add_scenes = std::move(add_scenes);
  run.commands = extra_script_commands();
  run.options = options;

  if (*options.script == "-") {
    const auto input = script_from_fd(0);
    return run_headless(run, *input, std::cout, std::cerr);
  }
  // A folder, a FIFO or a device is not a script: a clear error, not a run of nothing.
  const FileText text = read_regular_file(*options.script, kMaxScriptBytes, *options.script);
  if (!text.text) {
    std::cerr << "trainpuzzle: cannot read the script: " << printable(text.error) << '\n';
    return 2;
  }
  std::istringstream script(*text.text);
  return run_headless(run, script, std::cout, std::cerr);
}

}  // namespace tp::app
