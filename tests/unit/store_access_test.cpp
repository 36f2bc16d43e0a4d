// What the stores may write: a file that cannot be read is left alone, a run that does
// not own its folder writes nothing, links planted at or made to the files are never
// written through, and the consent answer's event comes once it is written.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "house/house_consent.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"
#include "platform/system/notices.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct TempDir {
  TempDir() {
    static int counter = 0;
    path = fs::temp_directory_path() / ("tp-access-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path);
    fs::create_directories(path);
    fs::permissions(path, fs::perms::all);  // another user may look in (the EACCES case runs as one)
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path operator/(const char* name) const { return path / name; }
  fs::path path;
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const fs::path& p, std::string_view text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The three stores of the data folder, each with a write of its own.
struct StoreKind {
  const char* file;
  // Starts the store, calls `loaded`, makes one write; `in_memory` says whether it writes.
  std::function<void(const fs::path&, EventLog&, PlayerNotices&, FolderAccess, const std::function<void()>& loaded,
                     bool& in_memory)>
      start_and_write;
};

const StoreKind kStores[] = {
    {"save.json",
     [](const fs::path& dir, EventLog& events, PlayerNotices& notices, FolderAccess access,
        const std::function<void()>& loaded, bool& in_memory) {
       JsonSaveFile save(dir, events, {Durability::None, JsonSaveFile::kFileName, access, &notices});
       loaded();
       save.set_int("level_save", 9);
       in_memory = save.in_memory_only();
     }},
    {"prefs.json",
     [](const fs::path& dir, EventLog& events, PlayerNotices& notices, FolderAccess access,
        const std::function<void()>& loaded, bool& in_memory) {
       JsonPrefsStore prefs(dir, events, {Durability::None, JsonPrefsStore::kFileName, access, &notices});
       loaded();
       prefs.set_int("kidou", 9);
       prefs.save();
       in_memory = prefs.in_memory_only();
     }},
    {"consent.json",
     [](const fs::path& dir, EventLog& events, PlayerNotices& notices, FolderAccess access,
        const std::function<void()>& loaded, bool& in_memory) {
       BasicDevice device(events);
       HouseConsent consent(events, device, dir, StoreFileOptions{Durability::None, access, &notices});
       loaded();
       consent.show_form(1, {});
       consent.choose(true);
       in_memory = true;  // the consent store does not say; the file below tells
     }},
};

const std::string kStored = "{\"format\": \"kept as it is\"}\n";

// Runs `body` in a child process (as another user when `as_nobody`); "" when every check
// in it held, otherwise what did not.
std::string in_child(bool as_nobody, const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (as_nobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string result = body();
    if (::write(out[1], result.data(), result.size()) < 0) ::_exit(4);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string result;
  char buf[1024];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended with status " + std::to_string(status);
  return result;
}

// A file that cannot be opened (no descriptor left; no permission) is not corrupt: it
// stays in place, nothing is written over it, the values stay in memory, one log line
// says why and the player is told.
TEST(StoreAccess, AFileThatCannotBeOpenedIsLeftInPlaceAndNeverWrittenOver) {
  struct Condition {
    const char* name;
    const char* says;
    bool as_nobody;
  };
  const Condition conditions[] = {{"no descriptor left", "Too many open files", false},
                                  {"no permission", "Permission denied", true}};
  for (const Condition& cond : conditions) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime needs a descriptor of its own to check a constructor.
    if (!cond.as_nobody) continue;
#endif
    for (const StoreKind& kind : kStores) {
      SCOPED_TRACE(std::string(cond.name) + ", " + kind.file);
      TempDir dir;
      const fs::path file = dir / kind.file;
      write_file(file, kStored);
      if (cond.as_nobody) fs::permissions(file, fs::perms::none);
      // Root reads whatever the permission bits say: the child runs as nobody then.
      const bool switch_user = cond.as_nobody && ::geteuid() == 0;
      const std::string result = in_child(switch_user, [&]() -> std::string {
        EventLog events;
        EventRecorder rec(events);
        PlayerNotices notices(events);
        bool in_memory = false;
        rlimit saved{};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        if (!cond.as_nobody) {
          // Every descriptor from the lowest free one on is refused, while the store loads.
          const int lowest = ::dup(0);
          ::close(lowest);
          rlimit limit = saved;
          limit.rlim_cur = static_cast<rlim_t>(lowest);
          ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        kind.start_and_write(
            dir.path, events, notices, FolderAccess::Write, [&] { ::setrlimit(RLIMIT_NOFILE, &saved); }, in_memory);
        const auto logs = rec.lines(EventKind::Log);
        if (logs.size() != 1) return "log lines: " + std::to_string(logs.size()) + (logs.empty() ? "" : " " + logs[0]);
        if (logs[0].find(cond.says) == std::string::npos || logs[0].find("left in place") == std::string::npos)
          return "log: " + logs[0];
        if (!in_memory) return "the store still writes";
        if (!notices.current() || notices.current()->kind != NoticeKind::FileUnreadable) return "no notice";
        return "";
      });
      EXPECT_EQ(result, "");
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(read_file(file), kStored);
      EXPECT_FALSE(fs::exists(dir / (std::string(kind.file) + ".corrupt-1").c_str()));
      EXPECT_FALSE(fs::exists(dir / (std::string(kind.file) + ".tmp").c_str()));
    }
  }
}

// A folder that cannot be searched hides whether consent.json is there: the folder is
// what is reported, never "consent.json unreadable".
TEST(StoreAccess, AFolderThatCannotBeSearchedIsReportedAsTheFolder) {
  TempDir dir;
  const fs::path data = dir / "data";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_write);  // no one may search it
  const bool switch_user = ::geteuid() == 0;
  const std::string result = in_child(switch_user, [&]() -> std::string {
    EventLog events;
    EventRecorder rec(events);
    BasicDevice device(events);
    PlayerNotices notices(events);
    const auto folder = DataFolder::open(data, events, &notices);
    if (folder.access() != FolderAccess::None) return "the folder was taken as usable";
    { HouseConsent consent(events, device, data, StoreFileOptions{Durability::None, folder.access(), &notices}); }
    { HouseConsent alone(events, device, data, StoreFileOptions{Durability::None}); }
    const auto logs = rec.lines(EventKind::Log);
    std::string all;
    for (const auto& l : logs) all += l + "\n";
    if (logs.size() != 2) return "log lines: " + all;
    if (logs[0] != "data folder: cannot open " + data.string() +
                       " (Permission denied); progress is kept in memory only and nothing is written there")
      return "folder line: " + logs[0];
    if (logs[1].find("cannot look into the data folder for consent.json") == std::string::npos)
      return "file line: " + logs[1];
    return "";
  });
  fs::permissions(data, fs::perms::owner_all);
  EXPECT_EQ(result, "");
}

// A run that does not own the folder reads what is there and writes nothing, not even a
// broken file moved aside: that is the owner's to do.
TEST(StoreAccess, WithoutTheFolderARunReadsButWritesNothing) {
  for (const StoreKind& kind : kStores) {
    SCOPED_TRACE(kind.file);
    TempDir dir;
    write_file(dir / kind.file, "{\"torn");
    EventLog events;
    EventRecorder rec(events);
    PlayerNotices notices(events);
    bool in_memory = false;
    kind.start_and_write(
        dir.path, events, notices, FolderAccess::ReadOnly, [] {}, in_memory);
    EXPECT_EQ(read_file(dir / kind.file), "{\"torn");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("left in place"));
    EXPECT_EQ(notices.current(), nullptr);  // the folder's owner tells the player, once
  }
  // A readable one is read: the second copy plays on from the owner's progress.
  TempDir dir;
  {
    EventLog events;
    JsonSaveFile owner(dir.path, events, {Durability::None});
    owner.set_int("clear_count_save", 4);
  }
  const std::string before = read_file(dir / "save.json");
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile guest(dir.path, events, {Durability::None, JsonSaveFile::kFileName, FolderAccess::ReadOnly});
  EXPECT_EQ(guest.get_int("clear_count_save", 1), 4);
  guest.set_int("clear_count_save", 5);
  guest.delete_all();
  EXPECT_EQ(rec.lines(EventKind::Save), (std::vector<std::string>{"clear_count_save int 5", "delete"}));
  EXPECT_EQ(read_file(dir / "save.json"), before);
}

// `ln victim DIR/save.json` while the game runs: the next writes replace the name, and
// the victim outside the folder keeps its own contents. Likewise for a second name made
// to either of the files the store holds open.
TEST(StoreAccess, AHardLinkAtOrToAHeldFileIsNeverWrittenThrough) {
  TempDir outside;
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path, events, {Durability::None});  // the title screen: loaded, nothing written yet

  const fs::path victim = outside / "victim.txt";
  write_file(victim, "the player's own file\n");
  fs::create_hard_link(victim, dir / "save.json");
  for (int i = 2; i <= 4; ++i) save.set_int("level_save", i);
  EXPECT_EQ(read_file(victim), "the player's own file\n");
  EXPECT_THAT(read_file(dir / "save.json"), HasSubstr("\"level_save\": {\"type\": \"int\", \"value\": 4}"));
  ASSERT_FALSE(rec.lines(EventKind::Log).empty());
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("save.json"));

  // Second names made to the files the store now holds: the one in place and the temporary.
  const fs::path copy_of_live = outside / "live-link";
  const fs::path copy_of_tmp = outside / "tmp-link";
  fs::create_hard_link(dir / "save.json", copy_of_live);
  fs::create_hard_link(dir / "save.json.tmp", copy_of_tmp);
  const std::string live_before = read_file(copy_of_live);
  const std::string tmp_before = read_file(copy_of_tmp);
  rec.clear();
  for (int i = 5; i <= 8; ++i) save.set_int("level_save", i);
  EXPECT_EQ(read_file(copy_of_live), live_before);
  EXPECT_EQ(read_file(copy_of_tmp), tmp_before);
  EXPECT_THAT(read_file(dir / "save.json"), HasSubstr("\"value\": 8"));
  std::string logs;
  for (const auto& l : rec.lines(EventKind::Log)) logs += l + "\n";
  EXPECT_THAT(logs, HasSubstr("became a second name of another file"));
  struct stat st {};
  ::stat((dir / "save.json").c_str(), &st);
  EXPECT_EQ(st.st_nlink, 1u);
}

// The size of the file written next is the file's own: a file that grew from outside (a
// second writer, say) is cut to the new text instead of keeping a tail of its old one.
TEST(StoreAccess, TheWriteCutsTheFileToItsTextWhateverItsSizeWasMadeFromOutside) {
  TempDir dir;
  EventLog events;
  JsonSaveFile save(dir.path, events, {Durability::None});
  save.set_int("level_save", 1);
  save.set_int("level_save", 2);  // save.json.tmp now holds the version before, and is written next
  {
    std::ofstream grow(dir / "save.json.tmp", std::ios::app);
    grow << std::string(300, ' ') << "}garbage";
  }
  save.set_int("level_save", 3);
  std::string why;
  const auto values = store_from_json(read_file(dir / "save.json"), JsonSaveFile::kFormat,
                                      {ValueType::Int, ValueType::Bool, ValueType::Date}, &why);
  ASSERT_TRUE(values) << why;
  EXPECT_EQ(std::get<int>(values->at("level_save")), 3);
}

// The answer's event comes once the file holds it, and says "failed" when it could not
// be written; a stranger's consent.json.tmp replaced on the way is logged.
TEST(StoreAccess, TheConsentAnswerIsReportedAfterItsWriteOrAsFailed) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  BasicDevice device(events);
  std::string on_disk_at_event;
  events.subscribe([&](const Event& e) {
    if (e.kind == EventKind::Consent && e.text.find("choice") != std::string::npos)
      on_disk_at_event = read_file(dir / "consent.json");
  });
  fs::create_symlink(dir / "elsewhere", dir / "consent.json.tmp");
  HouseConsent consent(events, device, dir.path, StoreFileOptions{Durability::None});
  consent.show_form(1, {});
  consent.choose(false);
  EXPECT_TRUE(rec.has(EventKind::Consent, "choice string decline"));
  EXPECT_THAT(on_disk_at_event, HasSubstr("\"decline\""));
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_EQ(rec.lines(EventKind::Log)[0],
            "consent file: consent.json.tmp was a symbolic link; removed it and made it anew");
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));

  // A write that cannot be made: a folder where the temporary file goes.
  fs::remove(dir / "consent.json.tmp");
  fs::create_directories(dir / "consent.json.tmp" / "blocker");
  rec.clear();
  consent.show_form(1, {});
  consent.choose(true);
  EXPECT_TRUE(rec.has(EventKind::Consent, "failed choice string consent"));
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("consent.json keeps its previous contents"));
  EXPECT_THAT(read_file(dir / "consent.json"), HasSubstr("\"decline\""));
}

}  // namespace
}  // namespace tp
