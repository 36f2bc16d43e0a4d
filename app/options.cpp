// Reading the command line and the text of --help.
#include "app/options.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/headless/script.h"
#include "platform/system/printable.h"

namespace tp::app {

namespace {

// Turns the argument list into an Options value or one error message, and holds the help text.
// parse_options walks the arguments with a Reader, whose index it shares: an option that takes its
// value from the next argument moves the index past it. Each branch checks its value and either
// stores it or sets the Reader's error, which ends the loop, so the first mistake is the one
// reported. Rules that involve two options are checked after the loop, once all the arguments are
// known.
std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The reading position and the first error. It refers to the caller's argument list, which has to
// outlive it; a non-empty error stops the loop in parse_options.
struct Reader {
  const std::vector<std::string_view>& args;
  std::size_t i = 0;
  std::string error;

  // The value of the option at args[i]: after '=' or the next argument.
  std::optional<std::string_view> value(std::string_view option, std::optional<std::string_view> inline_value) {
    // An inline value counts even when it is empty: --data-dir= gives an empty text, not the next
    // argument.
    if (inline_value) return inline_value;
    if (i + 1 >= args.size()) {
      error = option == "--script" ? "--script needs a FILE (or - for standard input)"
                                   : std::string(option) + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like, so --script --log names a script called
    // --log. The loop's own step then moves past it.
    return args[++i];
  }
  // Builds messages of one shape: --fps=0 gives --fps: "0" is not a frame rate from 1 to 1000.
  bool bad(std::string_view option, std::string_view value, std::string_view expected) {
    error = std::string(option) + ": " + in_quotes(value) + " is not " + std::string(expected);
    return false;
  }
};

// The frame rate of the window's fixed step with --screenshot-at.
constexpr int kScreenshotFps = 60;

// The latest screenshot time, cut (not rounded) to milliseconds so that it is accepted.
std::string longest_seconds_text() {
  // With a limit of 100 frames, 100 / 60 = 1.6667 would give 1.666. Rounding to 1.667 would name a
  // time above the limit, which parse_options refuses.
  const double longest = std::floor(static_cast<double>(script::kMaxFrames) / kScreenshotFps * 1000) / 1000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", longest);
  return buf;
}

// Splits at the first x and writes out only when both halves are whole numbers from 1 to 16384, so
// a failed read leaves it as it was. That range also makes the casts to int lossless.
bool read_window(std::string_view v, std::pair<int, int>& out) {
  const auto x = v.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = script::parse_integer(v.substr(0, x));
  const auto h = script::parse_integer(v.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
  out = {static_cast<int>(*w), static_cast<int>(*h)};
  return true;
}

}  // namespace

// A repeated option replaces its earlier value, except --set and --screenshot-at, which add to a
// list in the order given. After an error the result still holds the options read before it, so
// check the error before using them.
ParsedOptions parse_options(const std::vector<std::string_view>& args) {
  ParsedOptions result;
  Options& o = result.options;
  Reader r{args, 0, {}};
  for (; r.i < args.size() && r.error.empty(); ++r.i) {
    std::string_view arg = args[r.i];
    std::optional<std::string_view> inline_value;
    if (arg.starts_with("--")) {
      // Only the first = separates name and value, so --set=ads_fill=false becomes --set with
      // ads_fill=false. Arguments without the two dashes are not split.
      if (const auto eq = arg.find('='); eq != std::string_view::npos) {
        inline_value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    // For options that are simply present or not. Even --log= is refused, because the inline value
    // is set though empty.
    auto flag = [&](bool& target) {
      if (inline_value) r.error = std::string(arg) + " takes no value";
      target = true;
    };
    // Call it once per option at most: without an inline value, each call uses up one more
    // argument. It sees arg by reference, so messages carry the name already cut at the =.
    auto take = [&]() { return r.value(arg, inline_value); };

    if (arg == "--help" || arg == "-h")
      flag(o.help);
    else if (arg == "--headless")
      flag(o.headless);
    else if (arg == "--fullscreen")
      flag(o.fullscreen);
    else if (arg == "--log")
      flag(o.log);
    else if (arg == "--script") {
      if (auto v = take()) o.script = std::string(*v);
    } else if (arg == "--data-dir") {
      if (auto v = take()) {
        if (v->empty())
          r.bad(arg, *v, "a folder");
        else
          o.data_dir = std::filesystem::path(*v);
      }
    } else if (arg == "--assets") {
      if (auto v = take()) {
        if (v->empty())
          r.bad(arg, *v, "a folder");
        else
          o.assets = std::filesystem::path(*v);
      }
    } else if (arg == "--seed") {
      if (auto v = take()) {
        const auto n = script::parse_integer(*v);
        // The cast below needs a value of 0 or more, as -1 would wrap to 18446744073709551615. The
        // separate test for a plus sign refuses +5 whatever parse_integer makes of it.
        if (!n || *n < 0 || v->starts_with('+'))
          r.bad(arg, *v, "a whole number from 0 up");
        else
          o.seed = static_cast<std::uint64_t>(*n);
      }
    } else if (arg == "--lang") {
      if (auto v = take()) {
        if (*v != "ja" && *v != "en")
          r.bad(arg, *v, "ja or en");
        else
          o.language = std::string(*v);
      }
    } else if (arg == "--platform") {
      if (auto v = take()) {
        // Built once, on the first use of --platform. Its keys view string literals, which last as
        // long as the program.
        static const std::map<std::string_view, RuntimePlatform> names{{"android", RuntimePlatform::Android},
                                                                       {"ios", RuntimePlatform::IPhone},
                                                                       {"editor", RuntimePlatform::Editor},
                                                                       {"other", RuntimePlatform::Other}};
        if (auto it = names.find(*v); it != names.end())
          o.platform = it->second;
        else
          r.bad(arg, *v, "android, ios, editor or other");
      }
    } else if (arg == "--date") {
      if (auto v = take()) {
        if (auto d = Date::parse(*v))
          o.date = *d;
        else
          r.bad(arg, *v, "a date YYYY-MM-DD");
      }
    } else if (arg == "--network") {
      if (auto v = take()) {
        if (*v == "none")
          o.network = Reachability::None;
        else if (*v == "carrier")
          o.network = Reachability::Carrier;
        else if (*v == "local")
          o.network = Reachability::Local;
        else
          r.bad(arg, *v, "none, carrier or local");
      }
    } else if (arg == "--scene") {
      if (auto v = take()) {
        if (v->empty())
          r.bad(arg, *v, "a scene name");
        else
          o.scene = std::string(*v);
      }
    } else if (arg == "--fps") {
      if (auto v = take()) {
        const auto n = script::parse_integer(*v);
        if (!n || *n < 1 || *n > 1000)
          r.bad(arg, *v, "a frame rate from 1 to 1000");
        else
          o.fps = static_cast<int>(*n);
      }
    } else if (arg == "--set") {
      if (auto v = take()) {
        // The search for = comes first because it also rejects an empty value, on which front()
        // must not be called. KEY= passes, with nothing after the =, but =VALUE has no key and is
        // refused.
        if (v->find('=') == std::string_view::npos || v->front() == '=')
          r.bad(arg, *v, "KEY=VALUE");
        else
          o.settings.emplace_back(*v);
      }
    } else if (arg == "--heading") {
      if (auto v = take()) {
        // There is no range check here: negative angles and those beyond 360 are stored as given,
        // narrowed to float.
        if (auto d = script::parse_number(*v))
          o.heading = static_cast<float>(*d);
        else
          r.bad(arg, *v, "a number of degrees");
      }
    } else if (arg == "--window") {
      if (auto v = take()) {
        std::pair<int, int> size;
        if (read_window(*v, size))
          o.window = size;
        else
          r.bad(arg, *v, "a size WIDTHxHEIGHT");
      }
    } else if (arg == "--screenshot-at") {
      if (auto v = take()) {
        // The first colon ends the time, so the file name may contain more of them: 2.5:a:b.png
        // means 2.5 seconds and the file a:b.png.
        const auto colon = v->find(':');
        const auto t = colon == std::string_view::npos ? std::nullopt : script::parse_number(v->substr(0, colon));
        // The window then plays 60 frames a second of game time, and plays them all: the
        // same limit as the runner's `wait`.
        constexpr double kLongest = static_cast<double>(script::kMaxFrames) / kScreenshotFps;
        // A missing colon leaves t empty, so the test for an empty file name is reached only with
        // a real colon position.
        if (!t || *t < 0 || colon + 1 == v->size())
          r.bad(arg, *v, "SECONDS:FILE");
        else if (*t > kLongest)
          r.error = std::string(arg) + ": " + in_quotes(*v) + " is later than the game can play (" +
                    std::to_string(script::kMaxFrames) + " frames at " + std::to_string(kScreenshotFps) +
                    " a second: " + longest_seconds_text() + " seconds at most)";
        else
          o.screenshots_at.push_back({*t, std::string(v->substr(colon + 1))});
      }
    } else {
      // Quotes the argument as typed, with any =VALUE part that arg has lost. Words without dashes
      // end up here too, as there are no positional arguments.
      r.error = "unknown option " + in_quotes(args[r.i]) + " (see --help)";
    }
  }
  // The messages above can quote arguments as typed, so the text goes through printable once,
  // here, instead of at each place that builds one. The two messages below are fixed text and are
  // set directly.
  result.error = printable(r.error);
  // These checks wait for the end of the loop because --script may come before --headless. With
  // --help they are skipped, so --headless --help is no error.
  if (result.ok() && !o.help) {
    if (o.headless && !o.script)
      result.error = "--headless needs --script FILE (or --script - for standard input)";
    else if (!o.headless && o.script)
      result.error = "--script is only for --headless";
  }
  return result;
}

// One raw string, so spaces and line breaks come out exactly as laid out here. Option names,
// defaults and limits are typed by hand and have to be changed together with parse_options; the
// 1666666.666 for --screenshot-at does not follow a change of kMaxFrames or kScreenshotFps, unlike
// the error message, which computes its limit.
std::string help_text() {
  return R"(Usage: trainpuzzle [options]                   the game in a window
       trainpuzzle --headless [options] --script FILE
                                                 plays a scenario script without a window

Options (both modes unless marked):
  --headless               run without a window, driven by --script
  --script FILE            the scenario script (headless; - reads standard input)
  --data-dir DIR           folder of the save file and the preferences store
                           (default: the user's data folder for trainpuzzle)
  --seed N                 seed of the shared random generator (default: from the
                           clock, printed as "info: seed N")
  --lang ja|en             the device language (default: from the system locale)
  --platform android|ios|editor|other
                           the running platform as the game sees it (default other,
                           which the launch flow treats as Android)
  --date YYYY-MM-DD        the device's local date (default: today)
  --network none|carrier|local
                           reachability (default local)
  --scene NAME             the scene to start in (default: the intro scene)
  --fps N                  frame rate of the fixed headless clock (default 60)
  --set KEY=VALUE          override a setting of assets/settings.json; repeatable;
                           lists are comma-separated
  --heading DEGREES        compass heading, clockwise from north (default 0)
  --assets DIR             the assets folder (default: an "assets" folder beside the
                           executable, else the installed one, ../share/games/
                           trainpuzzle/assets from it, else the one it was built from)
  --fullscreen             windowed game: desktop-sized fullscreen (F11 or Alt+Enter
                           switch it while the game runs)
  --log                    windowed game: print the events (log, sound, ad, ...) on
                           standard output, as the headless runner does; also when
                           TP_LOG is set (not to 0); errors go to standard error always
  --window WxH             windowed game: window size, e.g. 1280x720 (at least
                           960x540, where the smallest texts stay readable)
  --screenshot-at SECONDS:FILE
                           windowed game: save a PNG of the frame at that game time
                           (at most 1666666.666, as a wait); repeatable
  --help                   print this text
An option given twice keeps its later value. A bad option or value exits with status 2.

Scenario script (headless): one command a line; blank lines and lines starting with #
are ignored. Time advances only by wait, frames, drag and tap.
  SELECTOR is NAME, #TAG or @ComponentName, optionally followed by [field=value]: the
  first object active in the hierarchy that matches, in scene order.
  wait SECONDS             run frames until that much game time has passed
  frames N                 run N frames
  press X Y | move X Y | release
                           the primary pointer, screen pixels from the bottom left;
                           takes effect on the next frame
  drag SELECTOR SELECTOR   6 frames: press on the first object (frame 1), move in 4
                           even steps to the second (frames 2-5), release (frame 6)
  tap SELECTOR             2 frames: press, then release, on the object
  call SELECTOR.METHOD     call an argument-less public operation of a component
  network none|carrier|local, focus on|off, heading DEGREES, date YYYY-MM-DD
  lang ja|en               the device language, taking effect at the next scene load
  ads fill|nofill, ads open-fails, consent eea|other unknown|required|not-required|obtained,
  consent update-error, consent form-error
                           how the stand-in ad and consent networks answer from now on
  restart                  close the app and start it again from the intro scene with
                           the same data folder (the n-th restart seeds with N + n)
  dump [SELECTOR]          the scene, or the object and its children, as one JSON line
  store                    the save file and the preferences store as on disk, as one
                           JSON line with each value's type
  screenshot FILE          write a PNG of the current frame
  expect-log TEXT          fail (status 1) unless the log line TEXT was printed since
                           the previous expect-log
  back                     1 frame: the back key (Escape); closes the topmost pop-up
                           through its close control, else prints what the key does
  key NAME...              1 frame per key, as the window's keyboard: up, down, left,
                           right, enter, space, escape, tab, shift+tab
  solve                    main or picture puzzle scene: play the current deal to solved
                           by drags onto neighbours (6 frames each); fails after 40 drags
Output: one event a line, "TIME KIND: TEXT", TIME the game time of the frame in seconds
(3 decimals; it starts again at 0 after a restart); kinds: log, sound, scene, url, ad,
consent, save, prefs, dump, store, info. Exit status: 0 done, 1 an expectation or a
command failed, 2 a bad command line, script line or selector.
)";
}

}  // namespace tp::app
