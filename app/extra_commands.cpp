// The list of script commands added by the app's other parts; see script_commands.h.
#include "app/script_commands.h"

namespace tp::app {

void add_solve_command(ScriptCommands& commands);
void add_close_ad_command(ScriptCommands& commands);
void add_trains_command(ScriptCommands& commands);
void add_back_command(ScriptCommands& commands);
void add_key_command(ScriptCommands& commands);

ScriptCommands extra_script_commands() {
  ScriptCommands commands;
  // One add_NAME_command(commands) call per added command.
  add_solve_command(commands);
  add_close_ad_command(commands);
  add_trains_command(commands);
  add_back_command(commands);
  add_key_command(commands);
  return commands;
}

}  // namespace tp::app
