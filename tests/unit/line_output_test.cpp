// The event lines of the runner and of the window's --log reach a pipe as they are
// printed, not when a buffer fills or the process ends: a program driving `--script -`
// reads each reply before it writes the next line, and a `--log | tee` ended by a signal
// has every line played so far.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "window_input.h"

extern char** environ;

namespace tp {
using sdl::use_a_display;
namespace {

namespace fs = std::filesystem;

// A copy of the game with its standard input and output on pipes of the test's own.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~Child() {
    close_input();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  void write(const std::string& text) const { (void)!::write(in_, text.data(), text.size()); }
  void close_input() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  // Reads until `wanted` has arrived or `seconds` have passed; returns what was read.
  std::string read_until(const std::string& wanted, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (read_.find(wanted) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      read_.append(buffer, static_cast<std::size_t>(n));
    }
    return read_;
  }
  // True while the process has not ended.
  bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string read_;
};

fs::path fresh_folder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(RunnerOutput, EachReplyReachesAPipeBeforeTheNextLineIsWritten) {
  const fs::path dir = fresh_folder("tp_line_runner_");
  Child runner({TP_GAME_RUNNER, "--headless", "--seed", "7", "--date", "2026-04-01", "--lang", "en", "--data-dir",
                (dir / "data").string(), "--scene", "RunnerTestScene", "--script", "-"});
  ASSERT_TRUE(runner.started());
  // The script stays open: each line is answered while the driver waits.
  runner.write("call Box.bump\n");
  EXPECT_NE(runner.read_until("log: bump 1\n", 20).find("log: bump 1\n"), std::string::npos);
  runner.write("dump Box\n");
  EXPECT_NE(runner.read_until("dump: ", 20).find("dump: {"), std::string::npos);
  EXPECT_TRUE(runner.running());
  runner.close_input();
  runner.read_until("never printed", 20);  // to the end of its output
  fs::remove_all(dir);
}

TEST(SdlWindowLog, EachEventLineReachesAPipeWhileTheGameRuns) {
  use_a_display();
  const fs::path dir = fresh_folder("tp_line_window_");
  {
    // A screenshot far ahead keeps the game running on its fixed step until it is ended.
    Child game({TP_GAME_EXECUTABLE, "--log", "--seed", "1", "--data-dir", (dir / "data").string(), "--scene",
                "MainScene", "--screenshot-at", "600:" + (dir / "never.png").string()});
    ASSERT_TRUE(game.started());
    const std::string out = game.read_until("scene: MainScene\n", 60);
    EXPECT_NE(out.find("scene: MainScene\n"), std::string::npos) << out;
    EXPECT_TRUE(game.running()) << "the line came only with the end of the process";
  }  // the game ends here, before its folder goes
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
