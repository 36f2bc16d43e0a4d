// The desktop's last ways to lose progress, each shut: a save from a newer version, a save
// the writer would make too large for its reader, a data folder deleted (or its lock
// replaced) under a running game, a save.json lost beside a good save.json.tmp, and the
// modes of what the game makes.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "house/house_consent.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"
#include "platform/system/notices.h"
#include "temp_folder.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::read_file;
using test::TempDir;
using test::write_file;

const JsonSaveFile::Options kNoFsync{Durability::None, JsonSaveFile::kFileName};

// After a downgrade and an upgrade the newer version's file must still be where that
// version reads it: left in place, never written over, this run in memory with a notice.
TEST(StoreNewerVersion, AFileFromANewerVersionIsLeftInPlaceAndNeverWrittenOver) {
  struct Store {
    const char* file;
    const char* format;
    std::function<void(const fs::path&, EventLog&, PlayerNotices&)> start_and_write;
  };
  const Store stores[] = {
      {"save.json", "trainpuzzle-save",
       [](const fs::path& dir, EventLog& events, PlayerNotices& notices) {
         JsonSaveFile save(dir, events, {Durability::None, JsonSaveFile::kFileName, FolderAccess::Write, &notices});
         save.set_int("level_save", 3);
         save.delete_all();
       }},
      {"prefs.json", "trainpuzzle-prefs",
       [](const fs::path& dir, EventLog& events, PlayerNotices& notices) {
         JsonPrefsStore prefs(dir, events,
                              {Durability::None, JsonPrefsStore::kFileName, FolderAccess::Write, &notices});
         prefs.set_int("kidou", 2);
         prefs.save();
       }},
      {"consent.json", "trainpuzzle-consent",
       [](const fs::path& dir, EventLog& events, PlayerNotices& notices) {
         BasicDevice device(events);
         HouseConsent consent(events, device, dir, StoreFileOptions{Durability::None, FolderAccess::Write, &notices});
         consent.show_form(1, {});
         consent.choose(true);
       }},
  };
  struct Sign {
    const char* name;
    std::string values;
    int version;
  };
  const Sign signs[] = {
      {"a higher version", R"({"k": {"type": "int", "value": 1}})", 2},
      {"an unknown value type", R"({"k": {"type": "float", "value": 1.5}})", 1},
      {"an int beyond 32 bits", R"({"k": {"type": "int", "value": 4294967296}})", 1},
  };
  for (const Store& store : stores)
    for (const Sign& sign : signs) {
      SCOPED_TRACE(std::string(store.file) + ", " + sign.name);
      TempDir dir;
      const std::string stored = std::string(R"({"format": ")") + store.format + R"(", "version": )" +
                                 std::to_string(sign.version) + R"(, "values": )" + sign.values + "}";
      write_file(dir / store.file, stored);
      EventLog events;
      EventRecorder rec(events);
      BasicDevice device(events);
      PlayerNotices notices(events);
      store.start_and_write(dir.path, events, notices);
      const auto logs = rec.lines(EventKind::Log);
      ASSERT_EQ(logs.size(), 1u);
      EXPECT_THAT(logs[0], HasSubstr("written by a newer version of the game"));
      EXPECT_THAT(logs[0], HasSubstr("left in place"));
      ASSERT_NE(notices.current(), nullptr);
      EXPECT_EQ(notices.current()->kind, NoticeKind::NewerVersion);
      EXPECT_EQ(read_file(dir / store.file), stored);
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "nothing beside it";
      for (const auto kind : {EventKind::Save, EventKind::Consent}) {
        for (const auto& line : rec.lines(kind)) {
          if (line.starts_with("form") || line.starts_with("update")) continue;
          EXPECT_THAT(line, HasSubstr("(kept in memory: " + std::string(store.file) + " is from a newer version)"));
        }
      }
    }
}

// A save of known keys whose values are only out of range still loads (the game clamps
// them where it reads them): only a newer version's marks leave a file alone.
TEST(StoreNewerVersion, KnownKeysWithOutOfRangeValuesStillLoad) {
  TempDir dir;
  write_file(dir / "save.json", R"({"format": "trainpuzzle-save", "version": 1, "values": )"
                                R"({"level_save": {"type": "int", "value": -2147483648}}})");
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path, events, kNoFsync);
  EXPECT_FALSE(save.in_memory_only());
  EXPECT_EQ(save.get_int("level_save", 1), -2147483648);
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

// A compact save just under the reader's limit would grow past it in the game's own
// layout; the write is refused (the file in place stays, and still loads) instead of
// leaving a file the next start refuses.
TEST(StoreSizeLimit, TheWriterNeverWritesAFileTheReaderRefuses) {
  TempDir dir;
  std::string compact = R"({"format":"trainpuzzle-save","version":1,"values":{)";
  for (int i = 0; compact.size() < kMaxStoreFileBytes - 200; ++i)
    compact += (i ? "," : "") + std::string("\"key") + std::to_string(i) + R"(":{"type":"int","value":1})";
  compact += "}}";
  ASSERT_LE(compact.size(), kMaxStoreFileBytes);
  write_file(dir / "save.json", compact);
  EventLog events;
  EventRecorder rec(events);
  BasicDevice device(events);
  PlayerNotices notices(events);
  {
    JsonSaveFile save(dir.path, events, {Durability::None, JsonSaveFile::kFileName, FolderAccess::Write, &notices});
    ASSERT_TRUE(rec.lines(EventKind::Log).empty());
    save.set_int("level_save", 2);
    EXPECT_EQ(rec.lines(EventKind::Save), std::vector<std::string>{"failed level_save int 2"});
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("the game reads back; nothing was written"));
    ASSERT_NE(notices.current(), nullptr);
  }
  EXPECT_EQ(read_file(dir / "save.json"), compact);
  rec.clear();
  JsonSaveFile again(dir.path, events, kNoFsync);
  EXPECT_TRUE(rec.lines(EventKind::Log).empty()) << "the next start still reads it";
  EXPECT_EQ(again.get_int("key0", 0), 1);
}

// Copy A plays; its folder is deleted (or only its lock file); copy B starts on the same
// path with a folder and a lock of its own. A's next clear must not land in B's folder.
TEST(StoreLockedFolder, ACopyWritesOnlyIntoTheFolderItLocked) {
  for (const bool only_the_lock : {false, true}) {
    SCOPED_TRACE(only_the_lock ? "the lock file replaced" : "the folder deleted");
    TempDir base;
    const fs::path dir = base.path / "trainpuzzle";
    EventLog events_a;
    EventRecorder rec_a(events_a);
    BasicDevice device(events_a);
    PlayerNotices notices_a(events_a);
    auto folder_a = DataFolder::open(dir, events_a, &notices_a);
    ASSERT_EQ(folder_a.access(), FolderAccess::Write);
    JsonSaveFile a(dir, events_a,
                   {Durability::None, JsonSaveFile::kFileName, FolderAccess::Write, &notices_a, &folder_a});
    a.set_int("clear_count_save", 77);
    if (only_the_lock)
      fs::remove(dir / "lock");
    else
      fs::remove_all(dir);

    EventLog events_b;
    auto folder_b = DataFolder::open(dir, events_b, nullptr);
    ASSERT_EQ(folder_b.access(), FolderAccess::Write) << "B makes its own folder and lock";
    JsonSaveFile b(dir, events_b, {Durability::None, JsonSaveFile::kFileName, FolderAccess::Write, nullptr, &folder_b});
    b.set_int("clear_count_save", 1);
    const std::string b_file = read_file(dir / "save.json");

    rec_a.clear();
    a.set_int("clear_count_save", 78);
    a.set_int("clear_count_save", 79);
    EXPECT_EQ(read_file(dir / "save.json"), b_file) << "B's progress is B's";
    EXPECT_EQ(rec_a.lines(EventKind::Save)[0], "failed clear_count_save int 78");
    EXPECT_THAT(rec_a.lines(EventKind::Save)[1], HasSubstr("clear_count_save int 79 (kept in memory: "));
    ASSERT_FALSE(rec_a.lines(EventKind::Log).empty());
    EXPECT_THAT(rec_a.lines(EventKind::Log)[0], HasSubstr(only_the_lock ? "lock file was replaced" : "was deleted"));
    ASSERT_NE(notices_a.current(), nullptr);
    EXPECT_EQ(a.get_int("clear_count_save", 0), 79) << "A plays on from memory";
  }
}

// A crash between the first write's two steps, or an older build's recovery cut short,
// can leave save.json.tmp as the only copy: it is the progress, not a fresh install.
TEST(StoreRecovery, AMissingFileBesideAGoodPreviousVersionIsRecoveredFromIt) {
  TempDir dir;
  {
    EventLog events;
    JsonSaveFile save(dir.path, events, kNoFsync);
    for (int n = 1; n <= 77; ++n) save.set_int("clear_count_save", n);
  }
  fs::rename(dir / "save.json", dir / "save.json.corrupt-1");
  EventLog events;
  EventRecorder rec(events);
  {
    JsonSaveFile save(dir.path, events, kNoFsync);
    EXPECT_EQ(save.get_int("clear_count_save", 0), 76);
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("save.json is missing beside save.json.tmp"));
    EXPECT_TRUE(fs::exists(dir / "save.json")) << "put back in place at once";
    save.set_int("level_save", 2);
  }
  JsonSaveFile again(dir.path, events, kNoFsync);
  EXPECT_EQ(again.get_int("clear_count_save", 0), 76);
  EXPECT_EQ(again.get_int("level_save", 0), 2);
  // A reset takes the version before away first, so nothing comes back after it.
  again.delete_all();
  JsonSaveFile after_reset(dir.path, events, kNoFsync);
  EXPECT_EQ(after_reset.get_int("clear_count_save", 0), 0);
}

// The data folder and everything the game writes in it are the player's alone.
TEST(StoreModes, TheFolderIsMadeForThePlayerAloneAndSoAreItsFiles) {
  const mode_t old_mask = ::umask(022);
  TempDir base;
  const fs::path dir = base.path / "share" / "trainpuzzle";
  {
    EventLog events;
    const auto folder = DataFolder::open(dir, events, nullptr);
    JsonSaveFile save(dir, events, {Durability::None, JsonSaveFile::kFileName, FolderAccess::Write, nullptr, &folder});
    save.set_int("level_save", 2);
    save.set_int("level_save", 3);
    JsonPrefsStore prefs(dir, events, {Durability::None});
    prefs.save();
  }
  {
    EventLog events;  // a store on its own makes its folder the same way
    JsonSaveFile alone(base.path / "alone", events, kNoFsync);
    alone.set_int("level_save", 1);
  }
  ::umask(old_mask);
  auto mode = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  EXPECT_EQ(mode(base.path / "share"), 0700u);
  EXPECT_EQ(mode(dir), 0700u);
  EXPECT_EQ(mode(base.path / "alone"), 0700u);
  for (const char* file : {"lock", "save.json", "save.json.tmp", "prefs.json"})
    EXPECT_EQ(mode(dir / file), 0600u) << file;
}

}  // namespace
}  // namespace tp
