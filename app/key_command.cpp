// The script command `key NAME...`: key presses as the window's keyboard sends them, one
// frame each, through the same path (Scene::press_key). Escape with nothing to close and
// no held car prints `info: key: leaves the game` (the window quits there).
#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include <utility>

#include "app/script_commands.h"
#include "platform/engine/scene.h"

namespace tp::app {
namespace {

constexpr std::array<std::pair<std::string_view, Key>, 9> kKeys{{
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"enter", Key::Confirm},
    {"space", Key::Confirm},
    {"escape", Key::Back},
    {"tab", Key::Next},
    {"shift+tab", Key::Previous},
}};

CommandResult key(ScriptContext& ctx, std::string_view args) {
  std::vector<Key> keys;
  while (!args.empty()) {
    const std::size_t end = args.find(' ');
    const std::string_view name = args.substr(0, end);
    args = end == std::string_view::npos ? std::string_view{} : args.substr(end + 1);
    if (name.empty()) continue;
    const auto* found = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& k) { return k.first == name; });
    if (found == kKeys.end())
      return CommandResult::bad_line("unknown key \"" + std::string(name) +
                                     "\" (keys: up, down, left, right, enter, space, escape, tab, shift+tab)");
    keys.push_back(found->second);
  }
  if (keys.empty()) return CommandResult::bad_line("key takes one or more key names");
  for (Key k : keys) {
    if (ctx.scene().press_key(k) == Scene::KeyOutcome::LeavesGame)
      ctx.services().events.emit(EventKind::Info, "key: leaves the game");
    ctx.run_frames(1);
  }
  return CommandResult::ok();
}

}  // namespace

void add_key_command(ScriptCommands& commands) { commands.add("key", key); }

}  // namespace tp::app
