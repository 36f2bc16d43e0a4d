// The headless runner's two languages: scenario script lines and the command line, each
// as a table of good input (what it reads as) and bad input (the exact message).
#include <gtest/gtest.h>
#include <sstream>

#include "app/app_main.h"
#include "app/options.h"
#include "platform/headless/script.h"

namespace tp {
namespace {

namespace s = script;

// Default stream formatting keeps six significant digits and drops trailing zeros, so 1.5 gives
// "1.5" and 2.0 gives "2". A table value that needs more digits would come out rounded:
// 1666666.666 prints as 1.66667e+06, and two close values could then no longer be told apart.
std::string number_text(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Turns a selector into text such as "<component RunnerProbe where label=other one>". The angle
// brackets show where it starts and ends, which matters for drag, whose two selectors stand side
// by side, and for names and filter values with blanks in them.
std::string describe(const s::Selector& sel) {
  // Name and Tag are tested by name and whatever is left prints as "component ", so a further kind
  // added to the enum would pass for a component here until it gets its own branch.
  const char* kind = sel.kind == s::Selector::Kind::Name  ? "name "
                     : sel.kind == s::Selector::Kind::Tag ? "tag "
                                                          : "component ";
  std::string out = kind + sel.key;
  // The filter is optional and is tested before it is read. Without one nothing is added, so a row
  // for "tap StartBtn" also proves that no filter was made up.
  if (sel.filter) out += " where " + sel.filter->field + "=" + sel.filter->value;
  return "<" + out + ">";
}

// What a parsed command holds, written out so that a table row shows every value read.
std::string describe(const s::Command& command) {
  // One overload per command type, picked by std::visit from what the variant holds. A new command
  // type that none of these overloads accepts stops the build, so it has to be given a text here
  // before the table can cover it.
  struct Visitor {
    std::string operator()(const s::Wait& c) const { return "wait " + number_text(c.seconds); }
    std::string operator()(const s::Frames& c) const { return "frames " + std::to_string(c.count); }
    std::string operator()(const s::Press& c) const {
      return "press " + number_text(c.at.x) + " " + number_text(c.at.y);
    }
    std::string operator()(const s::Move& c) const { return "move " + number_text(c.at.x) + " " + number_text(c.at.y); }
    std::string operator()(const s::Release&) const { return "release"; }
    // The describe calls in this visitor take a Selector and go to the overload above, not back
    // into the one for whole commands.
    std::string operator()(const s::Drag& c) const { return "drag " + describe(c.from) + " " + describe(c.to); }
    std::string operator()(const s::Tap& c) const { return "tap " + describe(c.target); }
    std::string operator()(const s::Call& c) const { return "call " + describe(c.target) + " ." + c.method; }
    std::string operator()(const s::SetNetwork& c) const {
      // The word comes from the enum value and not from the script line, so "network carrier"
      // comes back the same only if the parser chose the matching value.
      return "network " + std::string(reachability_name(c.value));
    }
    // The flag is spelled out as the script word, so a parser that swapped on and off would show
    // up as a wrong row.
    std::string operator()(const s::SetFocus& c) const { return c.on ? "focus on" : "focus off"; }
    std::string operator()(const s::SetHeading& c) const { return "heading " + number_text(c.degrees); }
    std::string operator()(const s::SetDate& c) const { return "date " + c.date.to_string(); }
    std::string operator()(const s::SetLanguage& c) const { return "lang " + c.language; }
    // Fill and NoFill are matched by name and the rest reads as open-fails. A fourth kind would
    // need its own branch to be seen in a row.
    std::string operator()(const s::AdsAnswer& c) const {
      return c.kind == s::AdsAnswer::Kind::Fill     ? "ads fill"
             : c.kind == s::AdsAnswer::Kind::NoFill ? "ads nofill"
                                                    : "ads open-fails";
    }
    // Covers the two-word form, REGION STATUS: "consent eea required" is rebuilt from the region
    // and the status separately, so mixing up either one changes the text. A region other than Eea
    // prints as "other".
    std::string operator()(const s::ConsentAnswer& c) const {
      return std::string("consent ") + (c.region == ConsentRegion::Eea ? "eea " : "other ") +
             std::string(consent_status_word(c.status));
    }
    // The one-word forms of consent have a type of their own, apart from ConsentAnswer, and so
    // carry no region or status.
    std::string operator()(const s::ConsentFailure& c) const {
      return c.kind == s::ConsentFailure::Kind::Update ? "consent update-error" : "consent form-error";
    }
    std::string operator()(const s::Restart&) const { return "restart"; }
    // The target is optional: a bare "dump" leaves it unset and prints "dump all", while "dump
    // @SelectBTN_Script[prov_level=3]" prints the selector.
    std::string operator()(const s::Dump& c) const { return c.target ? "dump " + describe(*c.target) : "dump all"; }
    std::string operator()(const s::Store&) const { return "store"; }
    // Free text is put between bars so that its exact ends can be seen. For expect-log the blanks
    // around the text must be gone and the double blank inside it kept; without the bars a stray
    // trailing blank would be easy to miss in a failure message.
    std::string operator()(const s::Screenshot& c) const { return "screenshot |" + c.file + "|"; }
    std::string operator()(const s::ExpectLog& c) const { return "expect-log |" + c.text + "|"; }
    std::string operator()(const s::Repeat& c) const { return "repeat " + std::to_string(c.count); }
    std::string operator()(const s::End&) const { return "end"; }
    // The bars also make empty arguments visible: "solve" alone gives "extra solve ||", and "solve
    // twice over " gives "extra solve |twice over|".
    std::string operator()(const s::Extra& c) const { return "extra " + c.name + " |" + c.args + "|"; }
  };
  return std::visit(Visitor{}, command);
}

// "ok: DESCRIPTION" for a line that reads, "error: MESSAGE" for one that does not, ""
// for one that is nothing (blank or a comment).
std::string outcome(std::string_view line) {
  // Stands in for the list of added commands. It claims "wait" on purpose, although that is a
  // built-in word: "wait 1.5" must still read as the built-in wait and not as "extra wait |1.5|".
  // "jump" is claimed by nobody and so stays unknown.
  const auto is_extra = [](std::string_view word) { return word == "solve" || word == "wait"; };
  const s::LineResult r = s::parse_line(line, is_extra);
  // A line gives a command, an error or neither. Both at once breaks that rule, and this text
  // matches no row, so the table fails instead of hiding one of the two.
  if (r.command && r.error) return "both a command and an error";
  if (r.error) return "error: " + *r.error;
  if (r.command) return "ok: " + describe(*r.command);
  return "";
}

// Each row goes through outcome(), so good lines, bad lines and empty ones are checked by one
// string comparison. Error texts are compared whole, which means rewording a parser message
// requires changing its row here.
TEST(RunnerScriptLine, ReadsEachCommandOrNamesWhatIsWrong) {
  struct Case {
    const char* line;
    const char* outcome;
  };
  // Some rows come in pairs that mark a boundary. "wait 1 # later" is refused because # opens a
  // comment only at the start of a line. A dot inside a filter does not separate the method:
  // "#lid[label=a.b].ring" calls ring, while "@RunnerProbe[label=a.b]" has no method at all. For
  // repeat, 100001 is the first count beyond the limit of 100000.
  const Case cases[] = {
      // Nothing to do.
      {"", ""},
      {"   \t ", ""},
      {"# a comment", ""},
      {"   # an indented comment", ""},
      // Time, in the same notation in every locale.
      {"wait 1.5", "ok: wait 1.5"},
      {"wait 0", "ok: wait 0"},
      {"  wait 2\r", "ok: wait 2"},  // indented, and a script saved with CRLF
      {"wait +3", "ok: wait 3"},
      {"frames 12", "ok: frames 12"},
      {"wait 1,5", "error: wait: \"1,5\" is not a number of seconds"},
      {"wait -1", "error: wait: seconds cannot be negative"},
      {"wait nan", "error: wait: \"nan\" is not a number of seconds"},
      {"wait", "error: wait expects SECONDS"},
      {"wait 1 # later", "error: wait expects SECONDS"},
      {"frames 1.5", "error: frames: \"1.5\" is not a frame count"},
      {"frames -1", "error: frames: \"-1\" is not a frame count"},
      // The pointer.
      {"press 100 200.5", "ok: press 100 200.5"},
      {"move -3 0", "ok: move -3 0"},
      {"release", "ok: release"},
      {"press 100", "error: press expects X Y (screen pixels)"},
      {"move x 1", "error: move: \"x\" is not a coordinate"},
      {"release now", "error: release expects no arguments"},
      // Selectors, with a filter value that holds a space or a dot.
      {"tap StartBtn", "ok: tap <name StartBtn>"},
      {"tap #howto", "ok: tap <tag howto>"},
      {"drag piece_01 @GameControllerScript[popup_on=false]",
       "ok: drag <name piece_01> <component GameControllerScript where popup_on=false>"},
      {"call @RunnerProbe[label=other one].bump", "ok: call <component RunnerProbe where label=other one> .bump"},
      {"call #lid[label=a.b].ring", "ok: call <tag lid where label=a.b> .ring"},
      {"dump", "ok: dump all"},
      {"dump @SelectBTN_Script[prov_level=3]", "ok: dump <component SelectBTN_Script where prov_level=3>"},
      {"tap", "error: tap expects SELECTOR"},
      {"tap #", "error: tap: selector \"#\" names nothing"},
      {"tap @[level=1]", "error: tap: selector \"@[level=1]\" names nothing"},
      {"tap Box[label]", "error: tap: selector \"Box[label]\": the filter must be [field=value]"},
      {"tap Box[=x]", "error: tap: selector \"Box[=x]\": the filter must be [field=value]"},
      {"tap Bo[x=1]y", "error: tap: selector \"Bo[x=1]y\": a filter [field=value] must come last"},
      {"tap Box[a=1][b=2]", "error: tap: selector \"Box[a=1][b=2]\": one filter [field=value] only"},
      {"drag Box", "error: drag expects SELECTOR SELECTOR"},
      {"call Box", "error: call expects SELECTOR.METHOD, got \"Box\""},
      {"call @RunnerProbe[label=a.b]", "error: call expects SELECTOR.METHOD, got \"@RunnerProbe[label=a.b]\""},
      {"call Box.", "error: call: no method name after the dot"},
      {"call .bump", "error: call: empty selector"},
      // The device and the stand-in networks.
      {"network carrier", "ok: network carrier"},
      {"focus off", "ok: focus off"},
      {"heading 271.5", "ok: heading 271.5"},
      {"date 2026-02-28", "ok: date 2026-02-28"},
      {"lang en", "ok: lang en"},
      {"ads nofill", "ok: ads nofill"},
      {"ads open-fails", "ok: ads open-fails"},
      {"consent eea required", "ok: consent eea required"},
      {"consent other not-required", "ok: consent other not-required"},
      {"consent form-error", "ok: consent form-error"},
      {"network wifi", "error: network expects none|carrier|local, got \"wifi\""},
      {"focus", "error: focus expects on|off"},
      {"date 2026-02-30", "error: date: \"2026-02-30\" is not a date YYYY-MM-DD"},
      {"lang fr", "error: lang expects ja|en, got \"fr\""},
      {"ads", "error: ads expects fill|nofill|open-fails"},
      {"consent", "error: consent expects REGION STATUS, update-error or form-error"},
      {"consent eu required", "error: consent expects eea|other, got \"eu\""},
      {"consent eea maybe", "error: consent expects unknown|required|not-required|obtained, got \"maybe\""},
      {"consent later", "error: consent expects update-error|form-error, got \"later\""},
      // The rest; a text argument keeps its inner blanks.
      {"restart", "ok: restart"},
      {"store", "ok: store"},
      {"screenshot shots/board one.png", "ok: screenshot |shots/board one.png|"},
      {"expect-log  クリア！  にゃ〜 ", "ok: expect-log |クリア！  にゃ〜|"},
      {"restart now", "error: restart expects no arguments"},
      {"screenshot", "error: screenshot expects FILE"},
      {"expect-log", "error: expect-log expects TEXT"},
      // Repeated blocks.
      {"repeat 229", "ok: repeat 229"},
      {"repeat 0", "ok: repeat 0"},
      {"end", "ok: end"},
      {"repeat", "error: repeat expects N (a count of rounds)"},
      {"repeat 2.5", "error: repeat: \"2.5\" is not a count from 0 to 100000"},
      {"repeat -1", "error: repeat: \"-1\" is not a count from 0 to 100000"},
      {"repeat 100001", "error: repeat: \"100001\" is not a count from 0 to 100000"},
      {"end now", "error: end expects no arguments"},
      // Added commands get the rest of the line; a built-in word keeps its meaning.
      {"solve", "ok: extra solve ||"},
      {"solve  twice over ", "ok: extra solve |twice over|"},
      {"WAIT 1", "error: unknown command \"WAIT\""},
      {"jump 3", "error: unknown command \"jump\""},
  };
  // EXPECT rather than ASSERT, so one run reports every row that fails, each with its line.
  for (const Case& c : cases) EXPECT_EQ(outcome(c.line), c.outcome) << "line: " << c.line;
}

// Mixes "--name value" with "--name=value" in one command line. --seed is given in both spellings,
// 7 and then 8, to show which one holds.
TEST(RunnerCommandLine, ReadsEveryOptionInBothSpellingsAndTheLaterWins) {
  const auto parsed = app::parse_options({"--headless",     "--script",  "-",          "--data-dir", "/tmp/d",
                                          "--seed=7",       "--seed",    "8",          "--lang",     "en",
                                          "--platform=ios", "--date",    "2026-04-01", "--network",  "carrier",
                                          "--scene",        "MainScene", "--fps",      "30",         "--set",
                                          "ForceTest=true", "--set=a=b"});
  // Stops here on a refusal and prints the parser's message, since the values checked below would
  // mean nothing.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const app::Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  // A lone "-" after --script is taken as its value and kept as it is, not refused as an option.
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.data_dir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.seed, 8u);
  EXPECT_EQ(o.language, "en");
  EXPECT_EQ(o.platform, RuntimePlatform::IPhone);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces; the settings check below needs them for the same reason.
  EXPECT_EQ(o.date, (Date{2026, 4, 1}));
  EXPECT_EQ(o.network, Reachability::Carrier);
  EXPECT_EQ(o.scene, "MainScene");
  EXPECT_EQ(o.fps, 30);
  // --set is the exception to the later one winning: its values pile up in the order given.
  // "--set=a=b" is cut at the first equals sign only, so the setting keeps its own: "a=b".
  EXPECT_EQ(o.settings, (std::vector<std::string>{"ForceTest=true", "a=b"}));

  // Unset values stay unset for the machine to fill, and the platform is "other".
  const auto plain = app::parse_options({"--headless", "--script", "x"});
  ASSERT_TRUE(plain.ok()) << plain.error;
  // One check for four optional values; a single one that is set makes it fail.
  EXPECT_FALSE(plain.options.seed || plain.options.date || plain.options.language || plain.options.scene);
  EXPECT_EQ(plain.options.platform, RuntimePlatform::Other);
  // Network and frame rate, unlike the four values above, have a fixed default instead of staying
  // unset.
  EXPECT_EQ(plain.options.network, Reachability::Local);
  EXPECT_EQ(plain.options.fps, 60);

  // The latest screenshot the window can reach is taken as given.
  const auto latest = app::parse_options({"--screenshot-at", "1666666.666:a.png"});
  ASSERT_TRUE(latest.ok()) << latest.error;
  // Must hold before element 0 is read below, hence ASSERT.
  ASSERT_EQ(latest.options.screenshots_at.size(), 1u);
  // 1666666.666 seconds at 60 frames a second is 99999999.96 frames, just within the limit of
  // 100000000. The next test refuses 1666666.67, which comes to 100000000.2.
  EXPECT_EQ(latest.options.screenshots_at[0].seconds, 1666666.666);
}

// Every refusal, through the executable's own entry: the message on standard error and
// exit status 2, before anything is started.
TEST(RunnerCommandLine, RefusesBadOptionsWithStatus2AndTheirMessage) {
  // The arguments come without the program name, and the message without the "trainpuzzle: " in
  // front and the line break behind; the loop adds these.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // A word after an option that needs a value is taken as that value even if it starts with a
  // dash, so "--seed -1" complains about the number and not about an unknown option "-1". The seed
  // of twenty nines is more than 64 bits can hold and must be refused, not wrapped around. A plus
  // sign is refused here, though the script line "wait +3" accepts one.
  const Case cases[] = {
      {{"--headless"}, "--headless needs --script FILE (or --script - for standard input)"},
      {{"--script", "a.script"}, "--script is only for --headless"},
      {{"--headless", "--script"}, "--script needs a FILE (or - for standard input)"},
      {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
      {{"-x"}, "unknown option \"-x\" (see --help)"},
      {{"play.script"}, "unknown option \"play.script\" (see --help)"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 up"},
      {{"--seed=+5"}, "--seed: \"+5\" is not a whole number from 0 up"},
      {{"--seed="}, "--seed: \"\" is not a whole number from 0 up"},
      {{"--seed", "99999999999999999999"}, "--seed: \"99999999999999999999\" is not a whole number from 0 up"},
      {{"--lang", "fr"}, "--lang: \"fr\" is not ja or en"},
      {{"--platform", "windows"}, "--platform: \"windows\" is not android, ios, editor or other"},
      {{"--date", "2026-13-01"}, "--date: \"2026-13-01\" is not a date YYYY-MM-DD"},
      {{"--network", "wifi"}, "--network: \"wifi\" is not none, carrier or local"},
      {{"--scene="}, "--scene: \"\" is not a scene name"},
      {{"--data-dir", ""}, "--data-dir: \"\" is not a folder"},
      {{"--fps", "0"}, "--fps: \"0\" is not a frame rate from 1 to 1000"},
      {{"--fps", "1001"}, "--fps: \"1001\" is not a frame rate from 1 to 1000"},
      {{"--fps", "59.94"}, "--fps: \"59.94\" is not a frame rate from 1 to 1000"},
      {{"--set", "ForceTest"}, "--set: \"ForceTest\" is not KEY=VALUE"},
      {{"--set", "=true"}, "--set: \"=true\" is not KEY=VALUE"},
      // A screenshot the window would play for ever to reach, as the runner's `wait`.
      {{"--screenshot-at", "1e300:a.png"},
       "--screenshot-at: \"1e300:a.png\" is later than the game can play (100000000 frames at 60 a second: "
       "1666666.666 seconds at most)"},
      {{"--screenshot-at", "1666666.67:a.png"},
       "--screenshot-at: \"1666666.67:a.png\" is later than the game can play (100000000 frames at 60 a second: "
       "1666666.666 seconds at most)"},
      // The first fault is the one reported, even before a --help.
      {{"--lang", "de", "--fps", "0", "--help"}, "--lang: \"de\" is not ja or en"},
  };
  for (const Case& c : cases) {
    // A row that the parser took would start the game in a window: stop before that.
    const std::vector<std::string_view> views(c.args.begin(), c.args.end());
    // ASSERT leaves the whole test, so the rows after an accepted one are not tried.
    ASSERT_FALSE(app::parse_options(views).ok()) << "accepted: " << c.message;
    // app_main expects the program name first, as main gets it, whereas parse_options above was
    // given the bare arguments.
    std::vector<std::string> argv_text{"trainpuzzle"};
    argv_text.insert(argv_text.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers are taken once argv_text is complete. Adding a string after this could move the
    // others and leave argv pointing at freed memory.
    for (auto& a : argv_text) argv.push_back(a.data());
    // GoogleTest allows one capture per stream at a time, so each round has to collect both before
    // the next round starts them again.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = app::app_main(static_cast<int>(argv.size()), argv.data());
    // Both captures are ended before the checks, which gives the streams back; a failure reported
    // earlier would land in the captured text instead of the test's output.
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2) << c.message;
    // Compares the complete error output, so a second message or an extra line fails the row too.
    EXPECT_EQ(err, "trainpuzzle: " + std::string(c.message) + "\n");
    EXPECT_EQ(out, "") << c.message;
  }
}

// Plain substring checks on the help text: they pin the spelling of an option or command together
// with its arguments, not its place or its explanation.
TEST(RunnerCommandLine, HelpNamesEveryOptionAndScriptCommand) {
  const std::string help = app::help_text();
  // The list is kept by hand and not drawn from the parser, so a new option or command is checked
  // only once it is added here. A short word such as "store" is also found inside a longer one, so
  // the entries with their arguments are the stricter ones.
  for (const char* word : {"--headless",
                           "--script FILE",
                           "--data-dir DIR",
                           "--seed N",
                           "--lang ja|en",
                           "--platform android|ios|editor|other",
                           "--date YYYY-MM-DD",
                           "--network none|carrier|local",
                           "--scene NAME",
                           "--fps N",
                           "--set KEY=VALUE",
                           "--help",
                           "wait SECONDS",
                           "frames N",
                           "press X Y",
                           "move X Y",
                           "release",
                           "drag SELECTOR SELECTOR",
                           "tap SELECTOR",
                           "call SELECTOR.METHOD",
                           "focus on|off",
                           "heading DEGREES",
                           "lang ja|en",
                           "ads fill|nofill",
                           "ads open-fails",
                           "consent update-error",
                           "consent form-error",
                           "restart",
                           "dump [SELECTOR]",
                           "store",
                           "screenshot FILE",
                           "expect-log TEXT",
                           "status 2"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace tp
