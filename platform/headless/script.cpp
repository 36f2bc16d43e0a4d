// Parsing scenario script lines.
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace tp::script {

namespace {

// The carriage return counts as a blank, so lines from a file with Windows line endings lose it in
// trim.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// Splits on blanks, but never inside [...] so that a filter value may hold spaces.
std::vector<std::string_view> words(std::string_view s) {
  // The words are views into the given text, which must outlive them. "Car[name=red one] #exit"
  // gives two words, "Car[name=red one]" and "#exit". A bracket that is never closed takes the
  // rest of the text into its word.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_space(s[i])) ++i;
    // Trailing blanks end the loop here; otherwise they would add an empty word and upset the
    // argument counts.
    if (i == s.size()) break;
    const std::size_t start = i;
    int depth = 0;
    while (i < s.size() && (depth > 0 || !is_space(s[i]))) {
      if (s[i] == '[') ++depth;
      // A stray closing bracket must not push the depth below zero: the counter would then need an
      // extra opening bracket before blanks were protected again.
      if (s[i] == ']' && depth > 0) --depth;
      ++i;
    }
    out.push_back(s.substr(start, i - start));
  }
  return out;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One line while it is being read. Commands of single words use args, and those whose argument may
// hold blanks use rest. The helpers record a message in error and return an empty or false result,
// so the caller only has to stop. The views point into the caller's line, so text that goes into a
// command is copied to a string.
struct Parser {
  std::string_view name;
  std::string_view rest;
  std::vector<std::string_view> args;
  std::string error;

  bool fail(std::string message) {
    // A later failure replaces an earlier message, so parsing has to stop at the first one to
    // report it.
    error = std::move(message);
    return false;
  }
  bool count(std::size_t n, std::string_view usage) {
    if (args.size() == n) return true;
    return fail(std::string(name) + " expects " + std::string(usage));
  }
  std::optional<double> number(std::string_view text, std::string_view what) {
    auto v = parse_number(text);
    if (!v) fail(std::string(name) + ": " + in_quotes(text) + " is not a " + std::string(what));
    return v;
  }
  template <typename T>
  std::optional<T> choice(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> options) {
    // The allowed words are gathered during the search, so that a miss can list them all, as in
    // "network expects none|carrier|local".
    std::string names;
    for (const auto& [word, value] : options) {
      if (word == text) return value;
      names += names.empty() ? "" : "|";
      names += word;
    }
    fail(std::string(name) + " expects " + names + ", got " + in_quotes(text));
    return std::nullopt;
  }
  std::optional<Selector> selector(std::string_view text) {
    std::string why;
    auto s = parse_selector(text, why);
    if (!s) fail(std::string(name) + ": " + why);
    return s;
  }
};

// A bare empty return means a helper has already set the error. Where the check is made here, the
// comma expression calls fail first and then yields the empty result. Either way a refused command
// leaves its reason in p.error.
std::optional<Command> parse_command(Parser& p, const std::function<bool(std::string_view)>& is_extra) {
  const std::string_view n = p.name;
  if (n == "wait") {
    if (!p.count(1, "SECONDS")) return {};
    auto s = p.number(p.args[0], "number of seconds");
    if (!s) return {};
    // Zero is allowed and gives a wait of no length.
    if (*s < 0) return p.fail("wait: seconds cannot be negative"), std::nullopt;
    return Wait{*s};
  }
  if (n == "frames") {
    if (!p.count(1, "N")) return {};
    auto v = parse_integer(p.args[0]);
    // The range is checked on the wide integer, before the cast to int below.
    if (!v || *v < 0 || *v > kMaxFrames)
      return p.fail("frames: " + in_quotes(p.args[0]) + " is not a frame count"), std::nullopt;
    return Frames{static_cast<int>(*v)};
  }
  if (n == "press" || n == "move") {
    if (!p.count(2, "X Y (screen pixels)")) return {};
    auto x = p.number(p.args[0], "coordinate");
    if (!x) return {};
    auto y = p.number(p.args[1], "coordinate");
    if (!y) return {};
    const Vec2 at{static_cast<float>(*x), static_cast<float>(*y)};
    if (n == "press") return Press{at};
    return Move{at};
  }
  if (n == "release") {
    if (!p.count(0, "no arguments")) return {};
    return Release{};
  }
  if (n == "drag") {
    if (!p.count(2, "SELECTOR SELECTOR")) return {};
    // Two selectors have to be told apart by blanks, so here a name can hold a blank only inside a
    // filter.
    auto a = p.selector(p.args[0]);
    if (!a) return {};
    auto b = p.selector(p.args[1]);
    if (!b) return {};
    return Drag{*a, *b};
  }
  if (n == "tap" || n == "call") {
    if (p.rest.empty())
      return p.fail(std::string(n) + (n == "tap" ? " expects SELECTOR" : " expects SELECTOR.METHOD")), std::nullopt;
    if (n == "tap") {
      // The whole rest is one selector, so "tap Play Button" looks for the name "Play Button" and
      // not for two words.
      auto s = p.selector(p.rest);
      if (!s) return {};
      return Tap{*s};
    }
    // The method follows the last dot that is not inside a [field=value] filter.
    const std::size_t close = p.rest.rfind(']');
    const std::size_t dot = p.rest.rfind('.');
    // In "#car[speed=1.5].Stop" the last dot follows the bracket, so the method is "Stop". In
    // "#car[speed=1.5]" the last dot lies before the bracket, inside the filter, and the line is
    // refused for having no method.
    if (dot == std::string_view::npos || (close != std::string_view::npos && dot < close))
      return p.fail("call expects SELECTOR.METHOD, got " + in_quotes(p.rest)), std::nullopt;
    const std::string_view method = p.rest.substr(dot + 1);
    if (method.empty()) return p.fail("call: no method name after the dot"), std::nullopt;
    // The text before the dot may be empty, as in ".Stop"; parse_selector then refuses it as an
    // empty selector.
    auto s = p.selector(p.rest.substr(0, dot));
    if (!s) return {};
    return Call{*s, std::string(method)};
  }
  if (n == "network") {
    if (!p.count(1, "none|carrier|local")) return {};
    auto r = p.choice<Reachability>(
        p.args[0], {{"none", Reachability::None}, {"carrier", Reachability::Carrier}, {"local", Reachability::Local}});
    if (!r) return {};
    return SetNetwork{*r};
  }
  if (n == "focus") {
    if (!p.count(1, "on|off")) return {};
    auto f = p.choice<bool>(p.args[0], {{"on", true}, {"off", false}});
    if (!f) return {};
    return SetFocus{*f};
  }
  if (n == "heading") {
    if (!p.count(1, "DEGREES")) return {};
    auto d = p.number(p.args[0], "number of degrees");
    if (!d) return {};
    return SetHeading{static_cast<float>(*d)};
  }
  if (n == "date") {
    if (!p.count(1, "YYYY-MM-DD")) return {};
    auto d = Date::parse(p.args[0]);
    if (!d) return p.fail("date: " + in_quotes(p.args[0]) + " is not a date YYYY-MM-DD"), std::nullopt;
    return SetDate{*d};
  }
  if (n == "lang") {
    if (!p.count(1, "ja|en")) return {};
    auto l = p.choice<std::string_view>(p.args[0], {{"ja", "ja"}, {"en", "en"}});
    if (!l) return {};
    return SetLanguage{std::string(*l)};
  }
  if (n == "ads") {
    if (!p.count(1, "fill|nofill|open-fails")) return {};
    auto k = p.choice<AdsAnswer::Kind>(p.args[0], {{"fill", AdsAnswer::Kind::Fill},
                                                   {"nofill", AdsAnswer::Kind::NoFill},
                                                   {"open-fails", AdsAnswer::Kind::OpenFails}});
    if (!k) return {};
    return AdsAnswer{*k};
  }
  if (n == "consent") {
    // The number of arguments tells the two forms apart: one word names a failure, two give a
    // region and a status. Any other number reaches the count check below, whose message names
    // both forms.
    if (p.args.size() == 1) {
      auto k = p.choice<ConsentFailure::Kind>(
          p.args[0], {{"update-error", ConsentFailure::Kind::Update}, {"form-error", ConsentFailure::Kind::Form}});
      if (!k) return {};
      return ConsentFailure{*k};
    }
    if (!p.count(2, "REGION STATUS, update-error or form-error")) return {};
    auto r = p.choice<ConsentRegion>(p.args[0], {{"eea", ConsentRegion::Eea}, {"other", ConsentRegion::Other}});
    if (!r) return {};
    auto s = consent_status_from_word(p.args[1]);
    if (!s) {
      p.fail(std::string(p.name) + " expects " + consent_status_words("|") + ", got " + in_quotes(p.args[1]));
      return {};
    }
    return ConsentAnswer{*r, *s};
  }
  if (n == "restart" || n == "store") {
    if (!p.count(0, "no arguments")) return {};
    if (n == "restart") return Restart{};
    return Store{};
  }
  if (n == "dump") {
    // Without a selector the command carries none, which differs from an empty selector: that
    // would be an error.
    if (p.rest.empty()) return Dump{};
    auto s = p.selector(p.rest);
    if (!s) return {};
    return Dump{*s};
  }
  if (n == "screenshot") {
    if (p.rest.empty()) return p.fail("screenshot expects FILE"), std::nullopt;
    // Taken from rest, not args, so a file name may contain blanks.
    return Screenshot{std::string(p.rest)};
  }
  if (n == "expect-log") {
    if (p.rest.empty()) return p.fail("expect-log expects TEXT"), std::nullopt;
    // Blanks inside the text are kept exactly as written, while those at both ends were trimmed
    // with the line.
    return ExpectLog{std::string(p.rest)};
  }
  if (n == "repeat") {
    if (!p.count(1, "N (a count of rounds)")) return {};
    auto v = parse_integer(p.args[0]);
    // Zero rounds are accepted, and the limit is checked before the value is narrowed to int.
    if (!v || *v < 0 || *v > kMaxRepeat)
      return p.fail("repeat: " + in_quotes(p.args[0]) + " is not a count from 0 to " + std::to_string(kMaxRepeat)),
             std::nullopt;
    return Repeat{static_cast<int>(*v)};
  }
  if (n == "end") {
    if (!p.count(0, "no arguments")) return {};
    return End{};
  }
  // Asked last, so an extra command cannot replace a built-in one of the same name. The function
  // may be empty, and calling an empty std::function would throw, hence the test before the call.
  if (is_extra && is_extra(n)) return Extra{std::string(n), std::string(p.rest)};
  return p.fail("unknown command " + in_quotes(n)), std::nullopt;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  double v = 0;
  // std::from_chars accepts a minus sign but no plus, so "+5" needs its sign removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text, so "3px" is refused, and so is a lone "+", which is
  // empty by now. The finite check is needed because from_chars also reads "inf" and "nan".
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> parse_integer(std::string_view text) {
  long long v = 0;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A value too large for long long sets the error code and is refused rather than clipped. "1.5"
  // fails as well, because reading stops at the dot.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<Selector> parse_selector(std::string_view text, std::string& why) {
  Selector s;
  // Keeps the selector as it was written, before the filter and the prefix are cut from the view;
  // later messages quote it.
  s.text = std::string(text);
  if (text.empty()) return why = "empty selector", std::nullopt;
  if (text.back() == ']') {
    // For "#car[id=7]" the bracket is at 4 and the length is 10, so the inside starts at 5 and has
    // 10 - 4 - 2 = 4 characters, "id=7". Without an opening bracket the inside stays empty and the
    // missing equals sign refuses it, so the cut at `open` below always has a valid position.
    const std::size_t open = text.find('[');
    const std::string_view inside =
        open == std::string_view::npos ? std::string_view{} : text.substr(open + 1, text.size() - open - 2);
    const std::size_t eq = inside.find('=');
    if (eq == std::string_view::npos || eq == 0)
      return why = "selector " + in_quotes(text) + ": the filter must be [field=value]", std::nullopt;
    // The search began at the first opening bracket, so a second filter, as in "a[b=c][d=e]",
    // shows up as brackets inside this one.
    if (inside.find_first_of("[]") != std::string_view::npos)
      return why = "selector " + in_quotes(text) + ": one filter [field=value] only", std::nullopt;
    // The first equals sign divides the two, so a value may contain more of them or be empty:
    // "[id=]" asks for an empty value.
    s.filter = FieldFilter{std::string(inside.substr(0, eq)), std::string(inside.substr(eq + 1))};
    text = text.substr(0, open);
  } else if (text.find_first_of("[]") != std::string_view::npos) {
    return why = "selector " + in_quotes(s.text) + ": a filter [field=value] must come last", std::nullopt;
  }
  if (!text.empty() && (text.front() == '#' || text.front() == '@')) {
    // The prefix chooses the kind and is not part of the key; a selector without one keeps the
    // default kind.
    s.kind = text.front() == '#' ? Selector::Kind::Tag : Selector::Kind::Component;
    text.remove_prefix(1);
  }
  // Reached by a lone "#" or "@", and by a filter with nothing in front of it.
  if (text.empty()) return why = "selector " + in_quotes(s.text) + " names nothing", std::nullopt;
  s.key = std::string(text);
  return s;
}

LineResult parse_line(std::string_view line, const std::function<bool(std::string_view)>& is_extra) {
  line = trim(line);
  // Such a line gives a result without a command, and no error is set. Only a "#" at the start
  // makes a comment; further on, as in "tap #exit", it begins a tag.
  if (line.empty() || line.front() == '#') return {};
  std::size_t end = 0;
  while (end < line.size() && !is_space(line[end])) ++end;
  Parser p;
  p.name = line.substr(0, end);
  // Both forms are prepared for each line: rest keeps the argument text whole, and args splits the
  // same text into words.
  p.rest = trim(line.substr(end));
  p.args = words(p.rest);
  LineResult result;
  result.command = parse_command(p, is_extra);
  // The fallback makes sure that a refused line always has a message, so a caller can tell it from
  // a blank one.
  if (!result.command) result.error = p.error.empty() ? "cannot read this line" : p.error;
  return result;
}

}  // namespace tp::script
