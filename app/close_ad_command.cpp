// The script command `close-ad`: when an interstitial covers the screen, taps its close
// button as a player would (2 frames); otherwise does nothing and takes no time. Long
// scenarios that play past many level-ups use it after each clear.
#include "app/script_commands.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"

namespace tp::app {
namespace {

CommandResult close_ad(ScriptContext& ctx, std::string_view args) {
  if (!args.empty()) return CommandResult::bad_line("close-ad takes no arguments");
  ObjectRef close = ctx.scene().find("AdCloseButton");
  if (!close) return CommandResult::ok();
  const Vec2 at = screen_position(ctx.scene(), *close);
  ctx.set_pointer({at, true, true, false});
  ctx.run_frames(1);
  ctx.set_pointer({at, false, false, true});
  ctx.run_frames(1);
  if (ctx.scene().find("AdCloseButton") == close)
    return CommandResult::failed("close-ad: the interstitial did not close");
  return CommandResult::ok();
}

}  // namespace

void add_close_ad_command(ScriptCommands& commands) {
  commands.add("close-ad", close_ad, [](std::string_view, int) { return 2.0; });
}

}  // namespace tp::app
