// The game in a window (the SDL backend's loop). main() calls it without --headless.
#pragma once

#include "app/options.h"

namespace tp::app {

// Runs the game until the window closes; returns the process exit status.
int run_windowed(const Options& options);

}  // namespace tp::app
