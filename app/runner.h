// The headless runner: the real scenes with the real components, driven by a scenario
// script on a fixed clock, printing every event a player would notice.
//
// Output, one event a line: "TIME KIND: TEXT". TIME is the game time of the frame the
// event happened in (frame k of a run at F fps is k/F seconds), three decimals; events
// of commands run between frames (call, dump, store...) carry the time of the next
// frame. A restart starts the clock again at 0. Line breaks inside a text print as \n.
// Values that the machine chose instead of the command line (the seed from the clock,
// today's date, the system language) are printed first as "0.000 info: ..." lines, so
// that a run can be repeated; with --seed, --date and --lang given there are none.
//
// Frames: `drag` takes 6 frames (press on the first object; 4 even moves ending on the
// second; release there), `tap` 2 (press; release). `wait S` runs ceil(S * fps) frames.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script_commands.h"
#include "platform/engine/engine.h"
#include "platform/stores/atomic_file.h"

namespace tp::app {

struct HeadlessRun {
  Options options;                // machine defaults already resolved (see machine_defaults.h)
  std::vector<std::string> info;  // "seed 12345", ... printed first
  std::filesystem::path assets_dir;
  std::filesystem::path data_dir;
  // Scenes beyond the game's own, for tests.
  std::function<void(SceneRegistry&)> add_scenes;
  ScriptCommands commands;
  // Headless runs need no protection against power cuts.
  Durability durability = Durability::None;
  // The scene a `restart` opens: the intro scene, as on a phone, unless a harness that
  // means to stay in one scene (the monkey) names another.
  std::optional<std::string> restart_scene;
};

// The most a script may hold: a whole script file, or one line of standard input.
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Where a run reads its script, a line at a time: the next line is read only once the one
// before has run, so that a pipe can feed a run as it goes.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // The next line without its line end, or nothing at the end of the script or when it
  // cannot be read further (then with `error` saying why).
  virtual std::optional<std::string> next_line(std::string& error) = 0;
};

// The script on a file descriptor (standard input): a read error (a folder given as
// standard input, a closed one) and a line longer than kMaxScriptBytes end the run with
// status 2 and the reason, instead of a run of nothing that reports success or a line
// that grows until memory runs out.
std::unique_ptr<ScriptSource> script_from_fd(int fd, std::size_t max_line = kMaxScriptBytes);

// Plays the script; returns the exit status (0 done, 1 an expectation or a command
// failed, 2 a bad script line, selector, scene or setting, or a script that cannot be
// read). Errors go to `err` as "script line N: ...".
int run_headless(const HeadlessRun& run, ScriptSource& script, std::ostream& out, std::ostream& err);
// The same with the script in a stream (a script file read whole, a test's text).
int run_headless(const HeadlessRun& run, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace tp::app
