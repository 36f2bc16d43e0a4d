// The scenario script of the headless runner: one command a line, parsed into values.
// Blank lines and lines starting with '#' are nothing. Numbers are read the same in every
// locale ("1.5", never "1,5").
//
// A selector names scene objects: `NAME`, `#TAG` or `@ComponentName`, optionally followed
// by `[field=value]` (only objects with a component whose inspected field has that value).
// Resolving it against a scene is the runner's part; here it is only text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ads/consent_service.h"
#include "platform/engine/math.h"
#include "platform/system/date.h"
#include "platform/system/device.h"

namespace tp::script {

struct FieldFilter {
  std::string field;
  std::string value;
};

struct Selector {
  enum class Kind { Name, Tag, Component };
  Kind kind = Kind::Name;
  std::string key;  // the name, tag or class name without its sign
  std::optional<FieldFilter> filter;
  std::string text;  // as written, for messages
};

// Parses one selector; on failure returns nothing and says why.
std::optional<Selector> parse_selector(std::string_view text, std::string& why);

struct Wait {
  double seconds;
};
struct Frames {
  int count;
};
struct Press {
  Vec2 at;
};
struct Move {
  Vec2 at;
};
struct Release {};
struct Drag {
  Selector from;
  Selector to;
};
struct Tap {
  Selector target;
};
struct Call {
  Selector target;
  std::string method;
};
struct SetNetwork {
  Reachability value;
};
struct SetFocus {
  bool on;
};
struct SetHeading {
  float degrees;
};
struct SetDate {
  Date date;
};
struct SetLanguage {
  std::string language;
};
struct AdsAnswer {
  enum class Kind { Fill, NoFill, OpenFails };
  Kind kind;
};
struct ConsentAnswer {
  ConsentRegion region;
  ConsentStatus status;
};
struct ConsentFailure {
  enum class Kind { Update, Form };
  Kind kind;
};
struct Restart {};
struct Dump {
  std::optional<Selector> target;
};
struct Store {};
struct Screenshot {
  std::string file;
};
struct ExpectLog {
  std::string text;
};
// `repeat N` ... `end`: the lines between run N times (see app/RUNNER.md).
struct Repeat {
  int count;
};
struct End {};
inline constexpr int kMaxRepeat = 100'000;
// The most frames a run plays: one `wait` or `frames`, a whole script with its repeated
// blocks multiplied out, or the window's last --screenshot-at at its 60 frames a second.
inline constexpr long long kMaxFrames = 100'000'000;
// A command added by another part of the app (see app/script_commands.h).
struct Extra {
  std::string name;
  std::string args;
};

using Command = std::variant<Wait, Frames, Press, Move, Release, Drag, Tap, Call, SetNetwork, SetFocus, SetHeading,
                             SetDate, SetLanguage, AdsAnswer, ConsentAnswer, ConsentFailure, Restart, Dump, Store,
                             Screenshot, ExpectLog, Repeat, End, Extra>;

struct LineResult {
  std::optional<Command> command;  // none for a blank line, a comment or an error
  std::optional<std::string> error;
};

// Parses one line. `is_extra` says whether a word names an added command; built-in
// words always win.
LineResult parse_line(std::string_view line, const std::function<bool(std::string_view)>& is_extra = {});

// Locale-independent number reading for the script and the command line: the whole text
// must be the number.
std::optional<double> parse_number(std::string_view text);
std::optional<long long> parse_integer(std::string_view text);

}  // namespace tp::script
