// The list of script commands added by the app's other parts; see script_commands.h.
#include "app/script_commands.h"

namespace tp::app {

ScriptCommands extra_script_commands() {
  ScriptCommands commands;
  // One add_NAME_command(commands) call per added command.
  return commands;
}

}  // namespace tp::app
