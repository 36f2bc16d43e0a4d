// The script command `back`: the back key (Escape in the window, a phone's back button),
// 1 frame. With a pop-up open its close control takes the key in that frame, as in the
// window; otherwise the line `info: back: leaves the game` (nothing to close: the
// window would quit here) or `info: back: kept by NAME` (a form that wants an answer)
// is printed and the frame runs all the same; a close control hidden under another
// pop-up's panel (the network alert over the how-to) is kept by that pop-up.
#include "app/script_commands.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"

namespace tp::app {
namespace {

CommandResult back(ScriptContext& ctx, std::string_view args) {
  if (!args.empty()) return CommandResult::bad_line("back takes no arguments");
  switch (ctx.scene().back_answer()) {
    case Scene::BackAnswer::Closes: ctx.scene().press_back(); break;
    case Scene::BackAnswer::Kept: {
      const ObjectRef control = back_control(ctx.scene());
      const ObjectRef cover =
          control->get<Button>()->back == Button::Back::Taps ? back_cover(ctx.scene(), *control) : ObjectRef{};
      ctx.services().events.emit(EventKind::Info, "back: kept by " + (cover ? cover : control)->name());
      break;
    }
    case Scene::BackAnswer::Leaves: ctx.services().events.emit(EventKind::Info, "back: leaves the game"); break;
  }
  ctx.run_frames(1);
  return CommandResult::ok();
}

}  // namespace

void add_back_command(ScriptCommands& commands) {
  commands.add("back", back, [](std::string_view, int) { return 1.0; });
}

}  // namespace tp::app
