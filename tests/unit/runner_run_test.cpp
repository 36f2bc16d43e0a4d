// The headless runner playing scripts in-process on its test scene: a line that cannot
// be run stops the run there with its line number and exit status, a script that cannot
// be read is a clear failure too, a screenshot is a real picture of the frame or a clear
// failure, and what it prints of the files it reads is bounded and escaped.
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_main.h"
#include "app/runner.h"
#include "app/script_commands.h"
#include "runner_test_scene.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class RunnerRun : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tp-runner-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  struct Played {
    int status;
    std::string out;
    std::string err;
  };
  Played play(const std::string& script, std::string scene = test::kRunnerTestScene,
              std::vector<std::string> settings = {}, std::function<void(app::HeadlessRun&)> adjust = {}) {
    app::HeadlessRun run;
    run.options.seed = 7;
    run.options.date = Date{2026, 4, 1};
    run.options.language = "ja";
    run.options.scene = std::move(scene);
    run.options.settings = std::move(settings);
    run.assets_dir = TP_SOURCE_ASSETS;
    run.data_dir = dir_ / "data";
    run.add_scenes = test::add_runner_test_scenes;
    run.commands = app::extra_script_commands();
    if (adjust) adjust(run);
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = app::run_headless(run, in, out, err);
    return {status, out.str(), err.str()};
  }
  fs::path dir_;
};

TEST_F(RunnerRun, StopsAtTheFirstLineThatCannotBeRunNamingIt) {
  struct Case {
    std::string script;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"frames 1\n\n# then\nwait soon\n", 2, "script line 4: wait: \"soon\" is not a number of seconds\n"},
      {"tap Nobody\n", 2, "script line 1: selector \"Nobody\" matches no active object in RunnerTestScene\n"},
      // Hidden is in the scene but inactive, so nothing picks it.
      {"dump Hidden\n", 2, "script line 1: selector \"Hidden\" matches no active object in RunnerTestScene\n"},
      {"drag Box #nothing\n", 2, "script line 1: selector \"#nothing\" matches no active object in RunnerTestScene\n"},
      {"call @RunnerProbe[label=nobody].bump\n", 2,
       "script line 1: selector \"@RunnerProbe[label=nobody]\" matches no active object in RunnerTestScene\n"},
      {"call Box.fly\n", 2,
       "script line 1: no operation \"fly\" on \"Box\" (it has: bump, keep, ring, link, reload, say_lines)\n"},
      // Only the named component's operations are looked at.
      {"call @SpriteRenderer.bump\n", 2, "script line 1: no operation \"bump\" on \"Box\" (it has none)\n"},
      {"solve\n", 1, "script line 1: solve: no GameController or PuzzleDirector in this scene\n"},
      {"call Box.bump\nexpect-log bump 2\n", 1,
       "script line 2: expect-log: no log line \"bump 2\" was printed since the previous expect-log\n"},
      // A failure inside a repeated block names its line and round; blocks must close.
      {"repeat 3\ncall Box.bump\nexpect-log bump 1\nend\n", 1,
       "script line 3 (round 2 of 3): expect-log: no log line \"bump 1\" was printed since the previous expect-log\n"},
      {"repeat 2\nrepeat 2\nframes 1\nend\nwait soon\nend\n", 2,
       "script line 5 (round 1 of 2): wait: \"soon\" is not a number of seconds\n"},
      {"repeat 2\nframes 1\n", 2, "script line 1: repeat: no end for it\n"},
      {"frames 1\nend\n", 2, "script line 2: end without a repeat before it\n"},
      // More than a run can play, instead of a frame count that overflows.
      {"wait 1e300\n", 2,
       "script line 1: wait: 1e+300 seconds is more than a run can play (1666666.666 at most: 100000000 frames at "
       "60 fps)\n"},
      // Just past the limit: the two numbers differ, and the longest one given does run.
      {"wait 1666666.67\n", 2,
       "script line 1: wait: 1666666.67 seconds is more than a run can play (1666666.666 at most: 100000000 frames "
       "at 60 fps)\n"},
      {"wait inf\n", 2, "script line 1: wait: \"inf\" is not a number of seconds\n"},
      // One limit on the whole script: nested rounds times frames, a line without frames
      // counted as one, refused before the block plays a frame.
      {"repeat 100000\nrepeat 100000\nrepeat 100000\nframes 1\nend\nend\nend\n", 2,
       "script line 1: the script asks for 1000010000100001 frames in all (repeated blocks multiplied out, a line "
       "without frames counted as one), more than a run can play (100000000 at most)\n"},
      {"repeat 100000\nwait 1666666\nend\n", 2,
       "script line 1: the script asks for 9999996000001 frames in all (repeated blocks multiplied out, a line "
       "without frames counted as one), more than a run can play (100000000 at most)\n"},
      {"repeat 100000\nrepeat 100000\nstore\nend\nend\n", 2,
       "script line 1: the script asks for 10000100001 frames in all (repeated blocks multiplied out, a line "
       "without frames counted as one), more than a run can play (100000000 at most)\n"},
      // The total runs over the whole script, lines outside blocks included: each of these
      // two is within the limit, the two together are not.
      {"frames 2\nwait 1666666.65\n", 2,
       "script line 2: the script asks for 100000001 frames in all (repeated blocks multiplied out, a line "
       "without frames counted as one), more than a run can play (100000000 at most)\n"},
      // An added command's frames count too, and one beyond the limit never runs.
      {"trains 1e300\n", 2,
       "script line 1: the script asks for more than 1000000000000000000 frames in all (repeated blocks multiplied "
       "out, a line without frames counted as one), more than a run can play (100000000 at most)\n"},
      {"repeat 100000\nrepeat 100000\nsolve\nend\nend\n", 2,
       "script line 1: the script asks for 2400000100001 frames in all (repeated blocks multiplied out, a line "
       "without frames counted as one), more than a run can play (100000000 at most)\n"},
      {"wait nan\n", 2, "script line 1: wait: \"nan\" is not a number of seconds\n"},
      // Control characters are escaped and a huge line is cut in the error line.
      {"fly\x1b[2J\x07\n", 2, "script line 1: unknown command \"fly\\x1b[2J\\x07\"\n"},
      {"fly" + std::string(1 << 20, 'x') + "\n", 2,
       "script line 1: unknown command \"fly" + std::string(300 - 20, 'x') + "... (" +
           std::to_string(20 + (1 << 20) + 1) + " bytes)\n"},
  };
  for (const Case& c : cases) {
    // What follows the bad line must not run.
    const Played p = play(c.script + "call Box.say_lines\n");
    EXPECT_EQ(p.status, c.status) << c.script;
    EXPECT_EQ(p.err, c.err) << c.script;
    EXPECT_EQ(p.out.find("two\\nlines"), std::string::npos) << c.script;
    EXPECT_NE(p.out.find("0.000 scene: RunnerTestScene\n"), std::string::npos) << c.script;
  }
}

// A repeated block plays its lines N times, nested blocks included, and prints its game
// events as one count per kind; a store or dump inside still prints whole.
TEST_F(RunnerRun, ARepeatedBlockPlaysItsRoundsAndSumsUpItsEvents) {
  const Played p = play(
      "repeat 3\n"
      "  call Box.bump\n"
      "  repeat 2\n"
      "    call Box.bump\n"
      "  end\n"
      "end\n"
      "expect-log bump 9\n"
      "repeat 1\nstore\nend\n"
      "repeat 0\ncall Box.bump\nend\n"
      "call Box.bump\n");
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(p.out.find("log: bump 1\n"), std::string::npos) << "counted, not printed";
  EXPECT_NE(p.out.find(" info: repeat 3: log 9\n"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find(" store: {\"save\":{},\"prefs\":{}}\n"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find(" info: repeat 1: no events\n"), std::string::npos) << "a store is not a game event";
  EXPECT_NE(p.out.find(" info: repeat 0: no events\n"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find(" log: bump 10\n"), std::string::npos) << "a round of 0 runs nothing";
}

TEST_F(RunnerRun, AByteOrderMarkAtTheStartOfAScriptIsAccepted) {
  const Played p = play(
      "\xEF\xBB\xBF"
      "call Box.say_lines\n");
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_NE(p.out.find("two\\nlines"), std::string::npos) << p.out;
  // Only at the start: elsewhere it is part of the line.
  EXPECT_EQ(play("frames 1\n\xEF\xBB\xBF"
                 "frames 1\n")
                .status,
            2);
}

TEST_F(RunnerRun, UnknownSceneOrSettingStopsBeforeTheFirstLine) {
  const Played scene = play("call Box.bump\n", "Nowhere");
  EXPECT_EQ(scene.status, 2);
  EXPECT_EQ(scene.err.rfind("unknown scene \"Nowhere\" (scenes: ", 0), 0u) << scene.err;
  EXPECT_NE(scene.err.find("MainScene"), std::string::npos) << scene.err;
  EXPECT_EQ(scene.out, "");

  const std::pair<std::string, std::string> settings[] = {
      {"NoSuchSetting=1", "settings: unknown setting \"NoSuchSetting\"\n"},
      {"testmode=1", "settings: setting \"testmode\" expects bool, got \"1\"\n"},
      {"test_level=4294967299", "settings: setting \"test_level\" expects int, got \"4294967299\"\n"},
  };
  for (const auto& [assignment, message] : settings) {
    const Played setting = play("call Box.bump\n", test::kRunnerTestScene, {assignment});
    EXPECT_EQ(setting.status, 2);
    EXPECT_EQ(setting.err, message);
    EXPECT_EQ(setting.out, "");
  }
}

TEST_F(RunnerRun, ScreenshotWritesAPngOfTheScreenOrFailsClearly) {
  const fs::path shot = dir_ / "shot.png";
  const Played good = play("frames 1\nscreenshot " + shot.string() + "\n");
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.err, "");
  std::ifstream png(shot, std::ios::binary);
  std::string head(24, '\0');
  ASSERT_TRUE(png.read(head.data(), 24)) << "no picture at " << shot;
  EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto big_endian = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  EXPECT_EQ(big_endian(16), 1920u);  // the width and height of the header chunk
  EXPECT_EQ(big_endian(20), 1080u);

  const std::string nowhere = (dir_ / "no-such-folder" / "shot.png").string();
  const Played bad = play("screenshot " + nowhere + "\ncall Box.say_lines\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err.rfind("script line 1: screenshot " + nowhere + " cannot be written", 0), 0u) << bad.err;
  EXPECT_EQ(bad.out.find("two\\nlines"), std::string::npos);

  // Only a regular file is replaced: a device is refused, and a FIFO (which would block
  // the write until a reader came) is refused without waiting.
  const Played device = play("screenshot /dev/full\ncall Box.say_lines\n");
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err, "script line 1: screenshot /dev/full cannot be written: it is not a regular file\n");
  const fs::path fifo = dir_ / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Played pipe = play("screenshot " + fifo.string() + "\n");
  EXPECT_EQ(pipe.status, 1);
  EXPECT_EQ(pipe.err, "script line 1: screenshot " + fifo.string() + " cannot be written: it is not a regular file\n");
}

TEST_F(RunnerRun, AScreenshotThatCannotBeWrittenWholeLeavesNothingBehind) {
  // The picture before stays whole, and no half-written temporary file is left.
  const fs::path shot = dir_ / "shot.png";
  { std::ofstream(shot) << "the picture before"; }
  // A file-size limit makes the write fail part of the way, as a full disk does.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Played full = play("frames 1\nscreenshot " + shot.string() + "\n");
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "script line 2: screenshot " + shot.string() + " cannot be written: File too large\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"data", "shot.png"}));
  std::ifstream in(shot);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "the picture before");
}

TEST_F(RunnerRun, StoreReadsTheFilesBoundedWhateverLiesInTheirPlace) {
  // A link to an endless device and a FIFO without a writer: both are reported, and the
  // run neither fills memory nor waits.
  // Planted once the game runs (at its start the stores move such files aside).
  const fs::path data = dir_ / "data";
  const Played p = play("plant\nstore\n", test::kRunnerTestScene, {}, [data](app::HeadlessRun& run) {
    run.commands.add("plant", [data](app::ScriptContext&, std::string_view) {
      fs::create_symlink("/dev/zero", data / "save.json");
      ::mkfifo((data / "prefs.json").c_str(), 0600);
      return app::CommandResult::ok();
    });
  });
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_NE(p.out.find(R"(store: {"save":{"unreadable":"save.json is not a regular file"},)"
                       R"("prefs":{"unreadable":"prefs.json is not a regular file"}})"),
            std::string::npos)
      << p.out;
}

TEST_F(RunnerRun, StorePrintsWhyAFileCannotBeOpened) {
  // A save file the player may not read (mode 000; as root, the run drops to another
  // user in a child process, since root reads it all the same).
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  std::ofstream(data / "save.json") << R"({"format":"trainpuzzle-save","version":1,"values":{}})";
  fs::permissions(data / "save.json", fs::perms::none);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const Played p = play("store\n");
    const std::string text = std::to_string(p.status) + "\n" + p.out;
    (void)!::write(pipe_fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not drop to another user";
  EXPECT_TRUE(text.starts_with("0\n")) << text;
  EXPECT_NE(text.find(R"(store: {"save":{"unreadable":"cannot open save.json: Permission denied"},"prefs":{}})"),
            std::string::npos)
      << text;
}

TEST_F(RunnerRun, PrintedLinesEscapeWhatASaveFileSmuggledIn) {
  // Keys of a planted save file: an OSC that retitles the terminal, a C1 CSI, broken UTF-8.
  fs::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "save.json")
      << R"({"format":"trainpuzzle-save","version":1,"values":{"\u001b]0;owned\u0007":{"type":"int","value":2},)"
      << R"("\u009b2J":{"type":"int","value":3}}})";
  const Played p = play("store\ncall Box.say_lines\n");
  EXPECT_EQ(p.status, 0) << p.err;
  for (const char* raw : {"\x1b", "\x07", "\xc2\x9b"}) EXPECT_EQ(p.out.find(raw), std::string::npos) << p.out;
  EXPECT_NE(p.out.find(R"("\xc2\x9b2J":{"type":"int","value":3})"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("log: two\\nlines\n"), std::string::npos) << p.out;
}

TEST_F(RunnerRun, StandardInputThatCannotBeReadIsStatus2WithTheReason) {
  auto from_fd = [this](int fd, std::size_t max_line) {
    app::HeadlessRun run;
    run.options.seed = 7;
    run.options.date = Date{2026, 4, 1};
    run.options.language = "ja";
    run.options.scene = test::kRunnerTestScene;
    run.assets_dir = TP_SOURCE_ASSETS;
    run.data_dir = dir_ / "data";
    run.add_scenes = test::add_runner_test_scenes;
    const auto source = app::script_from_fd(fd, max_line);
    std::ostringstream out, err;
    const int status = app::run_headless(run, *source, out, err);
    return Played{status, out.str(), err.str()};
  };
  // A folder as standard input.
  const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const Played dir = from_fd(folder, app::kMaxScriptBytes);
  ::close(folder);
  EXPECT_EQ(dir.status, 2);
  EXPECT_EQ(dir.err, "script line 1: cannot read the script from standard input: Is a directory\n");

  // Lines are read as they come; the one that is too long stops the run unread.
  const fs::path text = dir_ / "script.txt";
  std::ofstream(text) << "call Box.bump\n" << std::string(200, 'x') << "\ncall Box.say_lines\n";
  const int file = ::open(text.c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  const Played long_line = from_fd(file, 100);
  ::close(file);
  EXPECT_EQ(long_line.status, 2);
  EXPECT_EQ(long_line.err, "script line 2: the line is longer than 100 bytes\n");
  EXPECT_NE(long_line.out.find("log: bump 1"), std::string::npos);
  EXPECT_EQ(long_line.out.find("two\\nlines"), std::string::npos);

  // The last line needs no line break.
  std::ofstream(text) << "call Box.bump\ncall Box.say_lines";
  const int last = ::open(text.c_str(), O_RDONLY);
  const Played unterminated = from_fd(last, 100);
  ::close(last);
  EXPECT_EQ(unterminated.status, 0) << unterminated.err;
  EXPECT_NE(unterminated.out.find("two\\nlines"), std::string::npos);
}

TEST_F(RunnerRun, AClosedStandardInputIsRefusedBeforeAnyFileIsOpened) {
  // With descriptor 0 closed the save file would be opened as number 0 and read as the
  // script; the run stops first.
  const std::string data = "--data-dir=" + (dir_ / "data").string();
  std::vector<std::string> args = {"trainpuzzle", "--headless", "--seed", "7",  "--date",
                                   "2026-04-01",  "--lang",     "ja",     data, "--scene",
                                   "MainScene",   "--script",   "-"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();  // before the close: the capture opens files
  testing::internal::CaptureStdout();
  const int saved = ::dup(0);
  ASSERT_GE(saved, 0);
  ::close(0);
  const int status = app::app_main(static_cast<int>(argv.size()), argv.data(), {});
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  ::dup2(saved, 0);
  ::close(saved);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err, "trainpuzzle: cannot read the script: standard input is closed\n");
  EXPECT_EQ(out, "");
  EXPECT_FALSE(fs::exists(dir_ / "data"));
}

}  // namespace
}  // namespace tp
