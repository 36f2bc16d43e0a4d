// Where the save file and the preferences store live on this machine.
#pragma once

#include <filesystem>

namespace tp {

// The user's data folder for the game: $XDG_DATA_HOME/trainpuzzle/ when XDG_DATA_HOME is
// set to an absolute path, otherwise $HOME/.local/share/trainpuzzle/ (HOME from the
// password database when unset). The folder is not created here: the stores create it.
std::filesystem::path default_data_dir();

}  // namespace tp
