// Commands that other parts of the app add to the scenario script without touching the
// runner's interpreter (for example `solve`, which plays the current deal to the end).
//
// To add a command NAME:
//   1. write `void add_NAME_command(ScriptCommands& commands)` in a file of its own
//      (app/NAME_command.cpp) that calls commands.add("NAME", ...);
//   2. call it from extra_script_commands() in app/extra_commands.cpp.
// The function gets the runner's context and the rest of the line after the word
// (trimmed; empty when there are no arguments). Built-in commands keep their meaning:
// a NAME that is already a built-in word is never looked up here.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/services/services.h"

namespace tp::app {

// What a script command may use of the running app.
class ScriptContext {
 public:
  virtual ~ScriptContext() = default;
  virtual Engine& engine() = 0;
  Scene& scene() { return engine().scene(); }
  Services& services() { return engine().services(); }
  // Runs frames at the fixed rate with the pointer as set (the press/release flags of
  // a set_pointer apply to the first of them only).
  virtual void run_frames(int count) = 0;
  virtual int fps() const = 0;
  // The pointer state for the next frame.
  virtual void set_pointer(const PointerState& pointer) = 0;
  // Resolves a selector as the built-in commands do; on failure returns none and says why.
  virtual ObjectRef select(std::string_view selector, std::string& why) = 0;
};

struct CommandResult {
  enum class Status { Ok = 0, Failed = 1, BadLine = 2 };  // the values are exit statuses
  Status status = Status::Ok;
  std::string message;  // printed on standard error, after the script line's number

  static CommandResult ok() { return {}; }
  // The command ran but what it checks or tries did not work out (exit status 1).
  static CommandResult failed(std::string why) { return {Status::Failed, std::move(why)}; }
  // The arguments cannot be understood (exit status 2).
  static CommandResult bad_line(std::string why) { return {Status::BadLine, std::move(why)}; }
};

using ScriptCommand = std::function<CommandResult(ScriptContext&, std::string_view args)>;
// The most frames a command line may play, from its arguments and the frame rate, before
// it runs: the runner holds a whole script, repeated blocks multiplied out, to one limit.
using FramesAsked = std::function<double(std::string_view args, int fps)>;

class ScriptCommands {
 public:
  // `frames` may be left out for a command that plays no frames.
  void add(std::string name, ScriptCommand command, FramesAsked frames = {}) {
    commands_[std::move(name)] = {std::move(command), std::move(frames)};
  }
  const ScriptCommand* find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second.run;
  }
  double frames_asked(std::string_view name, std::string_view args, int fps) const {
    auto it = commands_.find(name);
    return it == commands_.end() || !it->second.frames ? 0 : it->second.frames(args, fps);
  }

 private:
  struct Entry {
    ScriptCommand run;
    FramesAsked frames;
  };
  std::map<std::string, Entry, std::less<>> commands_;
};

// Every command added by the app's other parts (app/extra_commands.cpp).
ScriptCommands extra_script_commands();

}  // namespace tp::app
