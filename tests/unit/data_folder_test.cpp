// One owner per data folder: the lock across processes, what a second copy of the game
// does on an owned folder, and the folders that cannot be used.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/stores/data_folder.h"
#include "platform/system/notices.h"
#include "temp_folder.h"

extern char** environ;

namespace tp {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::read_file;
using test::TempDir;

// Every file of the folder with its contents and change time: what "wrote nothing" means.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    out[e.path().filename().string()] =
        read_file(e.path()) + "@" + std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
  }
  return out;
}

FolderAccess access_in_child(const fs::path& dir) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    EventLog events;
    const auto folder = DataFolder::open(dir, events, nullptr);
    ::_exit(static_cast<int>(folder.access()));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return static_cast<FolderAccess>(WEXITSTATUS(status));
}

// Whether process `pid` holds a flock, by the kernel's table ("1: FLOCK ADVISORY WRITE PID ...").
bool holds_a_flock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string number, kind, mode, access, holder;
  std::string rest;
  while (locks >> number >> kind >> mode >> access >> holder) {
    std::getline(locks, rest);
    if (kind == "FLOCK" && holder == std::to_string(pid)) return true;
  }
  return false;
}

TEST(DataFolderLock, OneProcessOwnsTheFolderUntilItEndsEvenByACrash) {
  TempDir dir;
  {
    EventLog events;
    EventRecorder rec(events);
    PlayerNotices notices(events);
    const auto owner = DataFolder::open(dir.path, events, &notices);
    ASSERT_EQ(owner.access(), FolderAccess::Write);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(access_in_child(dir.path), FolderAccess::ReadOnly);

    // A second owner in this process is refused too: the lock is per open, not per process.
    const auto second = DataFolder::open(dir.path, events, &notices);
    EXPECT_EQ(second.access(), FolderAccess::ReadOnly);
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(rec.lines(EventKind::Log)[0],
                HasSubstr("another copy of the game is using the data folder " + dir.path.string()));
    ASSERT_NE(notices.current(), nullptr);
    EXPECT_EQ(notices.current()->kind, NoticeKind::OtherCopy);
  }
  EXPECT_EQ(access_in_child(dir.path), FolderAccess::Write);  // let go at the end

  // A copy killed while it owns the folder leaves no stale lock.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    EventLog events;
    const auto folder = DataFolder::open(dir.path, events, nullptr);
    const char c = folder.access() == FolderAccess::Write ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(3);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(access_in_child(dir.path), FolderAccess::ReadOnly);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(access_in_child(dir.path), FolderAccess::Write);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DataFolderLock, FoldersThatCannotBeUsedAreSaidOnceByName) {
  struct Case {
    const char* name;
    fs::path dir;
    FolderAccess access;
    std::string says;
  };
  TempDir dir;
  fs::create_directories(dir.path / "lock");  // a folder where the lock file should be
  const Case cases[] = {
      {"a device", "/dev/null", FolderAccess::None, "cannot create /dev/null"},
      {"under /proc", "/proc/trainpuzzle-folder-test", FolderAccess::None,
       "cannot create /proc/trainpuzzle-folder-test"},
      {"a folder at the lock", dir.path, FolderAccess::ReadOnly, "cannot make the lock file in " + dir.path.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog events;
    EventRecorder rec(events);
    PlayerNotices notices(events);
    const auto folder = DataFolder::open(c.dir, events, &notices);
    EXPECT_EQ(folder.access(), c.access);
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr(c.says));
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("progress is kept in memory only"));
    ASSERT_NE(notices.current(), nullptr);
    EXPECT_EQ(notices.current()->kind, NoticeKind::FolderUnwritable);
  }
}

// ---------------------------------------------------------------------------------------
// Two copies of the game itself on one folder: A owns it and waits for its script on a
// pipe; B plays a whole deal meanwhile and quits; then A plays on and quits. B writes
// nothing and says so; A's progress is whole.
struct GameProcess {
  pid_t pid = -1;
  int input = -1;  // the write end of its script, or -1
  fs::path output;

  static GameProcess start(std::vector<std::string> args, const fs::path& output, bool script_on_pipe) {
    GameProcess p;
    p.output = output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (script_on_pipe) {
      EXPECT_EQ(::pipe(fds), 0);
      posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
      posix_spawn_file_actions_addclose(&actions, fds[1]);
    }
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    std::string exe = TP_GAME_RUNNER;
    argv.push_back(exe.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&p.pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (script_on_pipe) {
      ::close(fds[0]);
      p.input = fds[1];
    }
    return p;
  }
  void say(std::string_view lines) const {
    EXPECT_EQ(::write(input, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  int finish() {
    if (input >= 0) ::close(input);
    input = -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST(DataFolderLock, ASecondCopyOfTheGamePlaysInMemoryAndWritesNothingThere) {
  TempDir work;
  const fs::path data = work.path / "data";
  const fs::path script = work.path / "deal.script";
  std::ofstream(script) << "frames 1\nwait 1\ntap @howto_close_Script\nclose-ad\nsolve\nwait 6\n";
  const std::vector<std::string> common{"--headless", "--seed",     "7",           "--date",  "2026-04-01", "--lang",
                                        "en",         "--data-dir", data.string(), "--scene", "MainScene",  "--script"};

  auto a_args = common;
  a_args.push_back("-");
  GameProcess a = GameProcess::start(a_args, work.path / "a.txt", true);
  a.say("frames 1\nwait 1\ntap @howto_close_Script\nclose-ad\nsolve\nwait 6\n");
  // A owns the folder once it holds the lock. Asking for the lock to find out would
  // compete with A; the kernel's table of locks tells without taking one.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!holds_a_flock(a.pid) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(holds_a_flock(a.pid)) << "A never took the folder";
  // A plays its deal and writes it, then waits for more script: look once the folder is still.
  auto before = snapshot(data);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto now = snapshot(data);
    if ((now == before && now.contains("save.json")) || std::chrono::steady_clock::now() > until) break;
    before = std::move(now);
  }
  ASSERT_TRUE(before.contains("save.json"));

  auto b_args = common;
  b_args.push_back(script.string());
  GameProcess b = GameProcess::start(b_args, work.path / "b.txt", false);
  EXPECT_EQ(b.finish(), 0);
  const std::string b_out = read_file(work.path / "b.txt");
  EXPECT_THAT(b_out,
              HasSubstr("notice: progress will not be saved: another copy of the game is using the data folder " +
                        data.string()));
  EXPECT_THAT(b_out, HasSubstr("save: clear_count_save int 3"));  // B played on from A's stage 2, in memory
  EXPECT_EQ(snapshot(data), before) << "the second copy wrote into the folder";

  a.say("solve\nwait 6\nstore\n");
  EXPECT_EQ(a.finish(), 0);
  const std::string a_out = read_file(work.path / "a.txt");
  EXPECT_THAT(a_out, ::testing::Not(HasSubstr("notice:")));
  EXPECT_THAT(a_out, HasSubstr("\"clear_count_save\":{\"type\":\"int\",\"value\":3}"));
  EXPECT_THAT(read_file(data / "save.json"), HasSubstr("\"clear_count_save\": {\"type\": \"int\", \"value\": 3}"));
}

}  // namespace
}  // namespace tp
