// The game in a window (the SDL backend's loop). main() calls it without --headless.
#pragma once

#include <string>
#include <string_view>

#include "app/options.h"

namespace tp::app {

// The window's title: the game's name in the device language ("ja" or another).
std::string window_title(std::string_view language);

// Runs the game until the window closes; returns the process exit status.
int run_windowed(const Options& options);

}  // namespace tp::app
