// The game in a window (the SDL backend's loop). main() calls it without --headless.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"
#include "platform/system/settings.h"

namespace tp::app {

// The window's title: the game's name in the device language ("ja" or another).
std::string window_title(std::string_view language);

// What happens when the game ends well: return to the caller, or end the process on
// the spot once every store is flushed (what main() asks for: quitting is then as quick
// as closing the window; sanitizer builds still tear everything down).
enum class WhenDone { Return, ExitProcess };

// Runs the game until the window closes; returns the process exit status. `settings`:
// the settings as the caller read and checked them; none: read here.
int run_windowed(const Options& options, WhenDone when_done = WhenDone::Return,
                 std::optional<Settings> settings = std::nullopt);

}  // namespace tp::app
