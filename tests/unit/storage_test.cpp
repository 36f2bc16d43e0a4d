// The save file and the preferences store: values, defaults, events, the file on disk,
// corrupt files, failing writes and a crash test with SIGKILL.
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/app_main.h"
#include "house/house_consent.h"
#include "platform/stores/data_dir.h"
#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"
#include "platform/stores/memory_stores.h"
#include "platform/system/notices.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  // The process id keeps test programs that run at the same time apart, and the counter does the
  // same for folders within one program. A program that was killed never reaches the destructor,
  // so a folder of the same name may remain from an earlier process id; it is removed before the
  // new one is made.
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("tp-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // The error_code overload reports a failed removal through ec instead of throwing. An exception
  // leaving a destructor would end the whole test program.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
// Tests for which the difference matters ask fs::exists as well.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Truncates and rewrites the file in place, without the temporary file that the stores go through,
// so a test can put any bytes under a store's file name.
void write_file(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// What a restart would see: the values in the file, parsed by the reader's own rules.
StoreMap on_disk(const fs::path& p) {
  std::string why;
  // The type list is that of the save file, without strings. A file holding another type gives no
  // value here, just as it would at a real start.
  auto values =
      store_from_json(read_file(p), JsonSaveFile::kFormat, {ValueType::Int, ValueType::Bool, ValueType::Date}, &why);
  // An ASSERT needs a function returning void, so this records a failure and goes on with an empty
  // map. A caller that then asks at() for a key gets an exception, which also fails its test.
  EXPECT_TRUE(values.has_value()) << why;
  return values.value_or(StoreMap{});
}

// For tests that look at contents and names rather than at what survives a power cut. SIGKILL does
// not lose data already handed to the kernel, so reading the file back gives the same result
// without fsync.
const JsonSaveFile::Options kNoFsync{Durability::None, JsonSaveFile::kFileName};

// Writes past `bytes` fail with EFBIG while it lives (SIGXFSZ ignored meanwhile).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, since a write past the limit would otherwise end
  // the process instead of returning EFBIG. Only the soft limit changes: the hard limit from
  // saved_ stays, so the destructor may raise the soft one again without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the two steps in reverse order. With the handler restored first, there would be a
  // moment in which the low limit is still in force and SIGXFSZ ends the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }
  // A copy would restore the limit when it died, and so lift it while the original was still meant
  // to hold it.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t old_handler_ = SIG_DFL;
};

// ---------------------------------------------------------------------------------------
TEST(StorageSaveFile, RoundTripOfEachType) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  {
    // The inner scope ends this store before the next one opens the same folder, so the values
    // read below can have come only from the file.
    JsonSaveFile save(dir.path(), events);
    save.set_int("level_save", 2);
    save.set_int("min", INT32_MIN);
    save.set_int("max", INT32_MAX);
    save.set_bool("cardLock_Flag_save", true);
    save.set_bool("easyS_sumi", false);
    save.set_date("todayNow", Date{2017, 11, 4});
    EXPECT_EQ(save.get_int("level_save", 0), 2);
  }
  EXPECT_EQ(
      rec.lines(EventKind::Save),
      (std::vector<std::string>{"level_save int 2", "min int -2147483648", "max int 2147483647",
                                "cardLock_Flag_save bool true", "easyS_sumi bool false", "todayNow date 2017-11-04"}));
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());

  JsonSaveFile again(dir.path(), events);
  // Each default differs from the stored value, for instance true for the stored false of
  // easyS_sumi. A value that was lost and replaced by its default therefore cannot pass as one
  // that was loaded.
  EXPECT_EQ(again.get_int("level_save", 0), 2);
  EXPECT_EQ(again.get_int("min", 0), INT32_MIN);
  EXPECT_EQ(again.get_int("max", 0), INT32_MAX);
  EXPECT_TRUE(again.get_bool("cardLock_Flag_save", false));
  EXPECT_FALSE(again.get_bool("easyS_sumi", true));
  EXPECT_EQ(again.get_date("todayNow", Date{}), (Date{2017, 11, 4}));
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

TEST(StorageSaveFile, EveryWriteIsInTheFileWhenTheCallReturns) {
  TempDir dir;
  EventLog events;
  JsonSaveFile save(dir.path(), events);
  for (int i = 1; i <= 20; ++i) {
    save.set_int("clear_count_save", i);
    EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("clear_count_save")), i);
  }
  // The loop ends with 20 in save.json and 19 in save.json.tmp. This write puts 20 and the date
  // into the temporary file and swaps, so save.json.tmp is left with 20 and no date.
  save.set_date("todayNow", Date{2020, 2, 29});
  EXPECT_EQ(std::get<Date>(on_disk(dir / "save.json").at("todayNow")), (Date{2020, 2, 29}));
  // save.json.tmp is the version before: the next write goes there, then the two swap.
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json.tmp").at("clear_count_save")), 20);
  EXPECT_EQ(on_disk(dir / "save.json.tmp").count("todayNow"), 0u);
}

TEST(StorageSaveFile, ShrinkingAndGrowingContentsStayExact) {
  TempDir dir;
  EventLog events;
  JsonSaveFile save(dir.path(), events);
  const char* const keys[5] = {"k0", "k1", "k2", "k3", "k4"};
  for (int i = 0; i < 30; ++i) {
    // The three values print as 11, 1 and 6 characters, so the file both grows and shrinks between
    // writes. If a shorter text were written over a longer one without cutting off the rest, the
    // leftover tail would make the file unreadable. Three values against five keys give every key
    // each value once in 15 steps.
    const int v = (i % 3 == 0) ? INT32_MIN : (i % 3 == 1) ? 1 : 123456;
    // The reset comes before the write of the same step, so that step leaves exactly one key. The
    // expected counts follow from it: i = 4 gives min(5, 5) = 5 keys, i = 17 gives min(1, 5) = 1,
    // i = 20 gives 4, and from i = 21 on there are 5 again.
    if (i == 17) save.delete_all();
    save.set_int(keys[i % 5], v);
    // A second store on the same folder stands for a restart. It is opened while the first is
    // still alive, so the write must be visible without the first one being closed.
    JsonSaveFile fresh(dir.path(), events, kNoFsync);
    EXPECT_EQ(fresh.get_int(keys[i % 5], 0), v);
    EXPECT_EQ(on_disk(dir / "save.json").size(),
              static_cast<std::size_t>(i < 17 ? std::min(i + 1, 5) : std::min(i - 16, 5)));
  }
}

TEST(StorageSaveFile, TheFileIsVersionedJsonWithATypeBesideEachValue) {
  TempDir dir;
  EventLog events;
  JsonSaveFile save(dir.path(), events);
  save.set_int("level_save", 2);
  save.set_bool("cardLock_Flag_save", true);
  save.set_date("todayNow", Date{2017, 11, 4});
  // Parsed with the JSON library directly and not with store_from_json. A change made to the
  // writer and the reader together would still pass a round trip, but it would fail here, because
  // existing players' files have this layout.
  const auto doc = nlohmann::json::parse(read_file(dir / "save.json"));
  EXPECT_EQ(doc["format"], "trainpuzzle-save");
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["values"]["level_save"], (nlohmann::json{{"type", "int"}, {"value", 2}}));
  EXPECT_EQ(doc["values"]["cardLock_Flag_save"], (nlohmann::json{{"type", "bool"}, {"value", true}}));
  EXPECT_EQ(doc["values"]["todayNow"], (nlohmann::json{{"type", "date"}, {"value", "2017-11-04"}}));
}

TEST(StorageSaveFile, MissingKeysGiveTheirDefaults) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events);
  EXPECT_EQ(save.get_int("level_save", 1), 1);
  EXPECT_EQ(save.get_int("prov_level_save", 0), 0);
  EXPECT_FALSE(save.get_bool("cardLock_Flag_save", false));
  EXPECT_TRUE(save.get_bool("x", true));
  EXPECT_EQ(save.get_date("todayNow", Date{2001, 2, 3}), (Date{2001, 2, 3}));
  // Looks at events of every kind, not just log lines: a missing key is the normal state of a new
  // game and is not worth reporting.
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(fs::exists(dir / "save.json"));  // reading creates nothing
}

TEST(StorageSaveFile, AMistypedReadGivesTheDefaultAndLogsOneLine) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events);
  save.set_bool("cardLock_Flag_save", true);
  save.set_int("level_save", 5);
  rec.clear();
  // The default 7 is neither 0 nor 1, so a bool silently converted to a number would be noticed.
  EXPECT_EQ(save.get_int("cardLock_Flag_save", 7), 7);
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_EQ(rec.lines(EventKind::Log)[0],
            "save file: cardLock_Flag_save holds a bool, not an int; read as the default 7");
  // Each mistyped read logs a line of its own, so these two bring the count from one to three.
  EXPECT_FALSE(save.get_bool("level_save", false));
  EXPECT_EQ(save.get_date("level_save", Date{2017, 11, 4}), (Date{2017, 11, 4}));
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 3u);
  // The stored value is untouched.
  EXPECT_EQ(save.get_int("level_save", 0), 5);
  EXPECT_TRUE(save.get_bool("cardLock_Flag_save", false));
}

TEST(StorageSaveFile, AnInvalidDateIsNotStored) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events);
  // February has no 30th, so the call is refused as a whole: one log line, no Save event, and the
  // key still counts as missing when it is read below.
  save.set_date("todayNow", Date{2017, 2, 30});
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_TRUE(rec.lines(EventKind::Save).empty());
  EXPECT_EQ(save.get_date("todayNow", Date{1999, 1, 1}), (Date{1999, 1, 1}));
}

TEST(StorageSaveFile, DeleteAllThenReadGivesDefaultsAndTheNextWriteStartsANewFile) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events);
  // Both stores live in the same folder, which is what makes the reset worth checking:
  // delete_all() on the save file must leave the neighbouring prefs.json as it is.
  JsonPrefsStore prefs(dir.path(), events);
  prefs.set_int("kidou", 1);
  prefs.save();
  save.set_int("level_save", 4);
  save.set_int("kidouCount", 1);
  save.set_date("todayNow", Date{2017, 11, 4});
  rec.clear();

  save.delete_all();
  EXPECT_EQ(rec.lines(EventKind::Save), std::vector<std::string>{"delete"});
  EXPECT_FALSE(fs::exists(dir / "save.json"));
  EXPECT_EQ(save.get_int("level_save", 1), 1);
  EXPECT_EQ(save.get_int("kidouCount", 0), 0);
  EXPECT_EQ(save.get_date("todayNow", Date{}), Date{});
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());

  // One write after the reset shows that memory was emptied too. Each write stores the whole map,
  // so a kidouCount or todayNow still held in memory would come back into the file, and the size
  // below would be 3 instead of 1.
  save.set_int("level_save", 1);
  const auto values = on_disk(dir / "save.json");
  EXPECT_EQ(values.size(), 1u);
  EXPECT_EQ(std::get<int>(values.at("level_save")), 1);

  // The preferences store survives the reset, on disk and after a restart.
  EXPECT_TRUE(fs::exists(dir / "prefs.json"));
  JsonPrefsStore prefs_again(dir.path(), events);
  EXPECT_EQ(prefs_again.get_int("kidou", 0), 1);
  // A restart after the reset sees only what was written since.
  JsonSaveFile save_again(dir.path(), events);
  EXPECT_EQ(save_again.get_int("kidouCount", 0), 0);
  EXPECT_EQ(save_again.get_int("level_save", 0), 1);

  // The first call removes the file written above; the second finds nothing to delete and must
  // stay just as quiet.
  save.delete_all();  // deleting a missing file is no error
  save.delete_all();
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

TEST(StorageSaveFile, CreatesTheDataFolderWhenMissing) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  // The path ends in a slash, as the one from default_data_dir() does, and two of its parent
  // folders are missing too. The folder must be there as soon as the constructor returns, before
  // anything is written.
  const fs::path nested = dir.path() / "a" / "b" / "trainpuzzle/";
  JsonSaveFile save(nested, events);
  EXPECT_TRUE(fs::is_directory(nested));
  save.set_int("level_save", 3);
  EXPECT_TRUE(fs::exists(dir.path() / "a" / "b" / "trainpuzzle" / "save.json"));
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

TEST(StorageSaveFile, AStaleTempFileFromACrashIsHarmless) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  {
    JsonSaveFile save(dir.path(), events);
    save.set_int("level_save", 3);
  }
  write_file(dir / "save.json.tmp", "{\"format\": \"trainpu");  // a write cut short
  JsonSaveFile save(dir.path(), events);
  EXPECT_EQ(save.get_int("level_save", 0), 3);
  // Two writes are needed to cover both files. The first has to deal with the broken temporary
  // file, and the second goes to the file that the first swap put in its place.
  save.set_int("level_save", 4);
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 4);
  save.set_int("level_save", 5);
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 5);
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

// The store keeps save.json.tmp open between writes; removing or replacing it from
// outside must neither lose a write nor swap the stranger's file into save.json.
TEST(StorageSaveFile, ATempFileRemovedOrReplacedFromOutsideIsNotWrittenThrough) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events, kNoFsync);
  save.set_int("level_save", 1);
  save.set_int("level_save", 2);  // both files exist and are held now
  // Removing the name does not close the file the store holds open. A write through that old
  // handle would succeed, yet land in a file without a name, and the value 3 would never reach
  // save.json.
  fs::remove(dir / "save.json.tmp");
  save.set_int("level_save", 3);
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 3);
  // One ordinary write in between brings the pair of files back before the next disturbance.
  save.set_int("level_save", 4);
  write_file(dir / "stranger", "not ours");
  // The rename puts another file under the name while the store still holds the old one. A swap
  // that trusted the name alone would make "not ours" the new save.json.
  fs::rename(dir / "stranger", dir / "save.json.tmp");
  save.set_int("level_save", 5);
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 5);
  // One more write, since the file left over from the previous swap is now the one to be written.
  // No log line is expected in the whole test: an ordinary file in this place is dealt with
  // silently.
  save.set_int("level_save", 6);
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 6);
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

TEST(StorageSaveFile, EveryDurabilityModeStoresTheSame) {
  for (Durability d : {Durability::Background, Durability::BeforeRename, Durability::None}) {
    TempDir dir;
    EventLog events;
    EventRecorder rec(events);
    {
      JsonSaveFile save(dir.path(), events, {d, "save.json"});
      save.set_int("level_save", 6);
      // Must return in every mode, including None, where no fsync is asked for. The reset comes
      // right after it, so a late effect of the first write would show up below as level_save 6
      // instead of the default 1.
      save.wait_durable();
      save.delete_all();
      save.set_bool("cardLock_Flag_save", true);
    }
    JsonSaveFile again(dir.path(), events);
    EXPECT_EQ(again.get_int("level_save", 1), 1);
    EXPECT_TRUE(again.get_bool("cardLock_Flag_save", false));
    EXPECT_TRUE(rec.lines(EventKind::Log).empty());
  }
}

// ---------------------------------------------------------------------------------------
struct CorruptCase {
  // Becomes part of the test's name through the lambda at the end of the list. GoogleTest takes
  // only letters, digits and underscores there, and each name must be unique.
  const char* name;
  // A std::string and not a C string, because some cases contain NUL bytes that belong to the
  // contents.
  std::string contents;
};

class StorageCorruptFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(StorageCorruptFile, IsMovedAsideAndTheGameStartsFromDefaults) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  const std::string contents = GetParam().contents;
  write_file(dir / "save.json", contents);
  {
    JsonSaveFile save(dir.path(), events, kNoFsync);
    // Has to be an ASSERT: the next line takes the first element, which does not exist if nothing
    // was logged.
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    const std::string line = rec.lines(EventKind::Log)[0];
    EXPECT_THAT(line, HasSubstr("moved aside as save.json.corrupt-1"));
    EXPECT_THAT(line, ::testing::Not(HasSubstr(dir.path().string())));  // names, not paths
    EXPECT_EQ(read_file(dir / "save.json.corrupt-1"), contents);        // kept as it was
    // Moving the broken file aside writes no replacement. The name stays free until the first set
    // call below.
    EXPECT_FALSE(fs::exists(dir / "save.json"));
    EXPECT_EQ(save.get_int("level_save", 1), 1);
    EXPECT_FALSE(save.get_bool("cardLock_Flag_save", false));
    save.set_int("level_save", 2);
    EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 2);
  }
  // A second broken file goes to corrupt-2; the first is never overwritten.
  write_file(dir / "save.json", contents + " ");
  // The added blank makes the second broken file differ from the first by one byte, so the two
  // comparisons below can tell which copy is which. It is only whitespace to a JSON parser, so it
  // does not change why a case is rejected.
  rec.clear();
  JsonSaveFile save(dir.path(), events, kNoFsync);
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("moved aside as save.json.corrupt-2"));
  EXPECT_EQ(read_file(dir / "save.json.corrupt-1"), contents);
  EXPECT_EQ(read_file(dir / "save.json.corrupt-2"), contents + " ");
  // delete_all() leaves the corrupt copies alone.
  save.delete_all();
  EXPECT_TRUE(fs::exists(dir / "save.json.corrupt-1"));
  EXPECT_TRUE(fs::exists(dir / "save.json.corrupt-2"));
}

// The one valid document here. It is cut in half for one case and followed by garbage for another,
// so those two are rejected for the damage and not for an unknown key or type.
const std::string kGood = R"({"format":"trainpuzzle-save","version":1,"values":{"level_save":{"type":"int","value":2},)"
                          R"("todayNow":{"type":"date","value":"2017-11-04"}}})";

// Texts with NUL bytes are given with an explicit length, as a std::string made from a bare
// literal would stop at the first NUL. Many of the cases are well-formed JSON and fail on a rule
// about the contents, where a single bad entry rejects the whole file. 2147483648 is one more than
// the largest int, which the round trip test shows is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageCorruptFile,
    ::testing::Values(
        CorruptCase{"Empty", ""}, CorruptCase{"Truncated", kGood.substr(0, kGood.size() / 2)},
        CorruptCase{"Garbage", std::string("\x00\xff\x13garbage\x7f", 12)}, CorruptCase{"NotAnObject", "[1,2,3]"},
        CorruptCase{"TrailingNulAndGarbage", kGood + std::string("\0garbage", 8)},
        CorruptCase{"WrongFormat", R"({"format":"other","version":1,"values":{}})"},
        CorruptCase{"WrongVersion", R"({"format":"trainpuzzle-save","version":2,"values":{}})"},
        CorruptCase{"NoValues", R"({"format":"trainpuzzle-save","version":1})"},
        CorruptCase{"IntAsString",
                    R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"type":"int","value":"2"}}})"},
        CorruptCase{"IntTooLarge",
                    R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"type":"int","value":2147483648}}})"},
        CorruptCase{"IntFraction",
                    R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"type":"int","value":1.5}}})"},
        CorruptCase{"BoolAsInt",
                    R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"type":"bool","value":1}}})"},
        CorruptCase{"NotARealDate",
                    R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"type":"date","value":"2017-02-30"}}})"},
        CorruptCase{"UnknownType",
                    R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"type":"string","value":"x"}}})"},
        CorruptCase{"NoType", R"({"format":"trainpuzzle-save","version":1,"values":{"a":{"value":1}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A power cut just after a write can leave save.json broken; save.json.tmp then still
// holds the version before that write, which the game goes on from instead of defaults.
TEST(StorageSaveFile, ABrokenFileFallsBackOnThePreviousVersionBesideIt) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  {
    JsonSaveFile save(dir.path(), events, kNoFsync);
    save.set_int("level_save", 2);
    save.set_int("level_save", 3);  // the swap leaves level 2 in save.json.tmp
  }
  // The first 20 bytes end long before the closing brace, so the rest cannot be parsed, while
  // save.json.tmp is left alone.
  const std::string broken = read_file(dir / "save.json").substr(0, 20);
  write_file(dir / "save.json", broken);
  JsonSaveFile save(dir.path(), events, kNoFsync);
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0],
              HasSubstr("moved aside as save.json.corrupt-1; restored the version before the "
                        "last write from save.json.tmp"));
  EXPECT_EQ(read_file(dir / "save.json.corrupt-1"), broken);
  EXPECT_EQ(save.get_int("level_save", 1), 2);
  // The next write must carry the restored values along. The file then holds level_save 2 from the
  // recovered version beside the new clear_count_save 7.
  save.set_int("clear_count_save", 7);
  const auto disk = on_disk(dir / "save.json");
  EXPECT_EQ(std::get<int>(disk.at("level_save")), 2);
  EXPECT_EQ(std::get<int>(disk.at("clear_count_save")), 7);
}

TEST(StorageSaveFile, AFolderInPlaceOfTheFileIsUnreadableAndMovedAside) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  // A folder can be opened but not read like a file, while a rename moves it as it would a file.
  // Once it is out of the way the name is free, and the write below creates an ordinary save.json.
  fs::create_directories(dir / "save.json");
  JsonSaveFile save(dir.path(), events, kNoFsync);
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("moved aside as save.json.corrupt-1"));
  EXPECT_TRUE(fs::is_directory(dir / "save.json.corrupt-1"));
  save.set_int("level_save", 2);
  EXPECT_EQ(std::get<int>(on_disk(dir / "save.json").at("level_save")), 2);
}

// ---------------------------------------------------------------------------------------
// Failing writes. The tests run as root, for whom permission bits stop nothing, so each
// failure is made by the system itself:
//  - a file size limit (RLIMIT_FSIZE) of a few bytes: write(2) fails part way, as on a
//    full disk (with EFBIG instead of ENOSPC);
//  - "save.json.tmp" is a folder: open(2) fails with EISDIR on every write (a folder where
//    nothing can be created);
//  - the data folder is under /proc, where not even root can create a folder.
TEST(StorageFailingWrite, AFullDiskLogsOneLineKeepsTheFileAndTheValueInMemory) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events);
  save.set_int("level_save", 1);
  // Kept to compare byte for byte after the failed write, which is stricter than comparing the
  // values read back.
  const std::string before = read_file(dir / "save.json");

  fs::remove(dir / "save.json.tmp");  // the previous version, see atomic_file.h
  rec.clear();
  {
    // The format name "trainpuzzle-save" alone is 16 characters long, so no save document fits and
    // the write must fail. The block ends before the checks, so that the limit cannot also cut off
    // the test program's own output when that goes to a file.
    FileSizeLimit full(16);
    save.set_int("level_save", 2);
  }
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("File too large"));
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("writing level_save failed"));
  // A failed write still gives one Save event, with "failed" in front of the usual text. Listeners
  // can tell it from a stored one, though the value in memory has changed in both cases.
  EXPECT_EQ(rec.lines(EventKind::Save), std::vector<std::string>{"failed level_save int 2"});
  EXPECT_EQ(read_file(dir / "save.json"), before);  // the previous file is intact
  EXPECT_EQ(save.get_int("level_save", 0), 2);      // the game plays on

  // Space again: the next write stores everything kept in memory.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "save.json.tmp")));  // the temp is removed
  // Sets a different key on purpose. That level_save 2 reaches the file as well shows that the
  // whole map is written, so a value whose own write failed is made up for by the next one that
  // succeeds.
  save.set_bool("cardLock_Flag_save", true);
  const auto values = on_disk(dir / "save.json");
  EXPECT_EQ(std::get<int>(values.at("level_save")), 2);
  EXPECT_TRUE(std::get<bool>(values.at("cardLock_Flag_save")));
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 1u);
}

TEST(StorageFailingWrite, AWriteThatCannotCreateItsFileLogsOneLinePerWrite) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonSaveFile save(dir.path(), events);
  save.set_int("level_save", 1);
  save.set_bool("cardLock_Flag_save", false);
  const std::string before = read_file(dir / "save.json");

  fs::remove(dir / "save.json.tmp");
  // The folder is given contents because an empty one could be cleared away with rmdir or replaced
  // by renaming another folder onto it. With something inside it stays in the way for every write
  // below.
  fs::create_directories(dir / "save.json.tmp" / "blocker");
  rec.clear();
  // The values 2 to 9 make eight failing writes and the flag below a ninth, hence nine log lines:
  // repeated failures are neither merged nor silenced.
  for (int i = 2; i <= 9; ++i) save.set_int("level_save", i);
  save.set_bool("cardLock_Flag_save", true);
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 9u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("Is a directory"));
  EXPECT_EQ(read_file(dir / "save.json"), before);
  EXPECT_EQ(save.get_int("level_save", 0), 9);
  EXPECT_TRUE(save.get_bool("cardLock_Flag_save", false));
  // delete_all still works and still logs nothing (the file itself can be deleted).
  save.delete_all();
  EXPECT_FALSE(fs::exists(dir / "save.json"));
}

TEST(StorageFailingWrite, AFolderThatCannotBeCreatedStillLetsTheGamePlay) {
  const fs::path nowhere = "/proc/trainpuzzle-storage-test/data";
  ASSERT_FALSE(fs::exists(nowhere));
  EventLog events;
  EventRecorder rec(events);
  PlayerNotices notices(events);
  // The fourth option hands the store a place for messages to the player, so the failure is seen
  // both as a log line and as a notice. PlayerNotices is declared before the store and so outlives
  // it.
  JsonSaveFile save(nowhere, events, {Durability::None, JsonSaveFile::kFileName, FolderAccess::Write, &notices});
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("cannot create the data folder"));
  ASSERT_NE(notices.current(), nullptr);
  EXPECT_EQ(notices.current()->kind, NoticeKind::FolderUnwritable);
  // The store knows it keeps its values in memory: one line said so, the writes add none.
  EXPECT_TRUE(save.in_memory_only());
  save.set_int("level_save", 3);
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_EQ(save.get_int("level_save", 1), 3);

  // Passes no notices, so only the log is told here. Its constructor adds the second line, and the
  // save() below must not add a third.
  JsonPrefsStore prefs(nowhere, events);
  prefs.set_int("kidou", 1);
  prefs.save();
  EXPECT_EQ(prefs.get_int("kidou", 0), 1);
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 2u);  // the preferences' own folder line
}

// With a file size limit of 0 (ulimit -f 0) the kernel sends SIGXFSZ at the first write,
// which ends a process that does not ignore it: the game must play on and report.
TEST(StorageFailingWrite, AFileSizeLimitFailsTheGamesWritesInsteadOfEndingTheGame) {
  TempDir dir;
  const fs::path script = dir / "deal.script";
  // Drives one short game to its end, because solving the deal is what makes the game write
  // clear_count_save, the key looked for in the output below.
  write_file(script, "frames 1\nwait 1\ntap @howto_close_Script\nclose-ad\nsolve\n");
  const std::string data = (dir / "data").string();
  // The child's output has to go through a pipe, because with a limit of 0 it could not write a
  // single byte to a regular file and the parent would have nothing to check.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(out[0]);
    ::dup2(out[1], 1);  // a pipe: not bound by the size limit
    ::signal(SIGXFSZ, SIG_DFL);
    // Applied in the child alone, so the parent keeps its own limits. The signal was put back to
    // its default just before, since an ignored signal is inherited through fork and would hide
    // whether the game ignores SIGXFSZ itself.
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    // The list ends with nullptr like a real argv, and that entry is left out of the count passed
    // on.
    const char* args[] = {"trainpuzzle", "--headless",   "--seed",     "7",          "--lang",  "en",
                          "--date",      "2026-04-01",   "--data-dir", data.c_str(), "--scene", "MainScene",
                          "--script",    script.c_str(), nullptr};
    const int status = app::app_main(static_cast<int>(std::size(args)) - 1, const_cast<char**>(args), {});
    // _exit does not flush stdio, so text still in the buffer would be lost without this. It is
    // used all the same because a normal return would let the child run on through the parent's
    // remaining tests, and remove the parent's folder when TempDir goes out of scope.
    std::fflush(stdout);
    ::_exit(status);
  }
  ::close(out[1]);
  std::string printed;
  char buf[4096];
  // Reads to the end of the pipe before waiting for the child. The other way round, a child that
  // fills the pipe would block on its write while the parent waits for it to exit. The end is
  // reached only when no writer is left, which is why the parent has closed its own copy of the
  // writing side.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) printed.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A process ended by SIGXFSZ has no exit status. This check separates that from a game that ran
  // to its end but returned an error, and names the signal.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(printed, HasSubstr("save: failed clear_count_save int 2"));
  EXPECT_THAT(printed, HasSubstr("File too large"));
}

TEST(StorageFailingWrite, APrefsSaveOnAFullDiskKeepsThePreviousFile) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonPrefsStore prefs(dir.path(), events);
  prefs.set_int("kidou", 1);
  prefs.save();
  const std::string before = read_file(dir / "prefs.json");
  fs::remove(dir / "prefs.json.tmp");
  // Changes memory only, so the single failing write is the save() under the limit. Afterwards the
  // file must still hold 1 while the store answers 2.
  prefs.set_int("kidou", 2);
  {
    FileSizeLimit full(16);
    prefs.save();
  }
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("File too large"));
  EXPECT_EQ(read_file(dir / "prefs.json"), before);
  EXPECT_EQ(prefs.get_int("kidou", 0), 2);
}

// ---------------------------------------------------------------------------------------
// A broken file recovered from NAME.tmp is put back in place before the start goes on, so
// a second start without any write in between still finds it.
TEST(StorageRecovery, TheRecoveredVersionIsOnDiskBeforeTheStartGoesOn) {
  for (const bool prefs_store : {false, true}) {
    SCOPED_TRACE(prefs_store ? "preferences" : "save file");
    TempDir dir;
    const fs::path file = dir / (prefs_store ? "prefs.json" : "save.json");
    // Opens the chosen store, hands over one value and closes it again without writing, like a
    // start that ends at once. The default 0 stands for a lost value.
    auto start = [&](EventLog& events, const std::function<void(int)>& write_or_check) {
      if (prefs_store) {
        JsonPrefsStore prefs(dir.path(), events, {Durability::None, JsonPrefsStore::kFileName});
        write_or_check(prefs.get_int("kidou", 0));
        return;
      }
      JsonSaveFile save(dir.path(), events, kNoFsync);
      write_or_check(save.get_int("clear_count_save", 0));
    };
    {
      EventLog events;
      if (prefs_store) {
        JsonPrefsStore prefs(dir.path(), events, {Durability::None, JsonPrefsStore::kFileName});
        // Three writes leave 3 in the file and 2 in its temporary neighbour. Once the file is
        // overwritten with garbage, 2 is the newest value that can be recovered.
        for (int n = 1; n <= 3; ++n) {
          prefs.set_int("kidou", n);
          prefs.save();
        }
      } else {
        JsonSaveFile save(dir.path(), events, kNoFsync);
        for (int n = 1; n <= 3; ++n) save.set_int("clear_count_save", n);
      }
    }
    write_file(file, "garbage");
    EventLog first_events;
    EventRecorder first(first_events);
    start(first_events, [](int value) { EXPECT_EQ(value, 2); });
    ASSERT_EQ(first.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(first.lines(EventKind::Log)[0], HasSubstr("restored the version before the last write"));
    EXPECT_EQ(read_file(file.string() + ".corrupt-1"), "garbage");

    EventLog second_events;
    EventRecorder second(second_events);
    // By now the broken file has been moved aside. A recovery held only in memory would leave no
    // file under the store's name, and this start would read the default 0. Finding 2 without a
    // log line shows that an ordinary, valid file was put back.
    start(second_events, [](int value) { EXPECT_EQ(value, 2) << "lost again at the second start"; });
    EXPECT_TRUE(second.lines(EventKind::Log).empty());
  }
}

// Whoever can write into the data folder must not make a save overwrite another file: a
// link or a special file planted as the temporary file is removed and made anew.
TEST(StorageTempFile, APlantedLinkOrSpecialFileIsNeverWrittenThrough) {
  enum class Plant { Symlink, HardLink, Fifo };
  for (const Plant plant : {Plant::Symlink, Plant::HardLink, Plant::Fifo}) {
    SCOPED_TRACE(static_cast<int>(plant));
    TempDir dir;
    fs::create_directories(dir / "data");
    const fs::path victim = dir / "victim.txt";  // outside the data folder
    write_file(victim, "the player's own file\n");
    EventLog events;
    EventRecorder rec(events);
    // Opened before anything is planted. It has not written yet, so it holds no temporary file of
    // its own and the first write below is the one that meets the planted entry.
    JsonSaveFile save(dir / "data", events, kNoFsync);
    const fs::path tmp = dir.path() / "data" / "save.json.tmp";
    switch (plant) {
      case Plant::Symlink: fs::create_symlink(victim, tmp); break;
      case Plant::HardLink: fs::create_hard_link(victim, tmp); break;
      case Plant::Fifo: ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); break;
    }
    // The first write has to remove the planted entry, and the next two go through files the store
    // made itself, hence a single log line for three writes. Opening a FIFO for writing normally
    // waits for a reader, so a store that did so would hang here rather than fail a check.
    save.set_int("level_save", 2);
    save.set_int("level_save", 3);
    save.set_int("level_save", 4);
    EXPECT_EQ(read_file(victim), "the player's own file\n");
    EXPECT_EQ(std::get<int>(on_disk(dir.path() / "data" / "save.json").at("level_save")), 4);
    ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("save.json.tmp was "));
    EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("removed it and made it anew"));
    // symlink_status looks at the entry itself. Following a link that was still there would find
    // the victim, which is a regular file, and the check would pass wrongly.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(tmp)));
  }
}

// Anything but a regular file in place of a store's file is a clear error at start: it is
// kept aside and the store starts fresh, without waiting on a FIFO or reading a device.
TEST(StorageSpecialFile, AFifoOrDeviceInPlaceOfAStoreIsKeptAsideAndTheStartGoesOn) {
  // Four combinations: either store with a FIFO or with a link to /dev/zero. Opening a FIFO to
  // read normally waits for a writer, and /dev/zero never comes to an end, so a store that simply
  // read its file would not return from its constructor.
  for (const bool prefs_store : {false, true})
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(prefs_store ? "prefs.json" : "save.json") + (fifo ? " fifo" : " /dev/zero"));
      TempDir dir;
      const fs::path file = dir / (prefs_store ? "prefs.json" : "save.json");
      if (fifo)
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      else
        fs::create_symlink("/dev/zero", file);
      EventLog events;
      EventRecorder rec(events);
      if (prefs_store)
        JsonPrefsStore prefs(dir.path(), events, {Durability::None, JsonPrefsStore::kFileName});
      else
        JsonSaveFile save(dir.path(), events, kNoFsync);
      ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
      EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("is not a regular file"));
      EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr(".corrupt-1; starting from defaults"));
      // Asks about the entry itself, so a link that was left behind would be found whatever it
      // points to.
      EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    }
}

TEST(StorageEvents, AWriteIsReportedOnceItIsOnDisk) {
  TempDir dir;
  EventLog events;
  JsonSaveFile save(dir.path(), events, kNoFsync);
  std::vector<std::string> seen_on_disk;
  // Reads the file from inside the notification. Were the event sent before the write, the first
  // one would find no file and the second would be recorded as "level_save int 6 / 5".
  events.subscribe([&](const Event& e) {
    if (e.kind == EventKind::Save)
      seen_on_disk.push_back(e.text + " / " + value_text(on_disk(save.path()).at("level_save")));
  });
  save.set_int("level_save", 5);
  save.set_int("level_save", 6);
  EXPECT_EQ(seen_on_disk, (std::vector<std::string>{"level_save int 5 / 5", "level_save int 6 / 6"}));
}

// ---------------------------------------------------------------------------------------
TEST(StoragePrefs, SavesOnlyWhenTold) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonPrefsStore prefs(dir.path(), events);
  prefs.set_int("kidou", 1);
  // Ticks count units of 100 nanoseconds from the first day of year 1. November 4, 2017 is 736636
  // days after that day, and 736636 times 864000000000 is the number expected below. It is kept as
  // a string because the store's number type is int, far too small for it.
  prefs.set_string("today_save", std::to_string(Date{2017, 11, 4}.ticks()));
  EXPECT_EQ(rec.lines(EventKind::Prefs),
            (std::vector<std::string>{"kidou int 1", "today_save string 636453504000000000"}));
  EXPECT_EQ(prefs.get_int("kidou", 0), 1);
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));
  {
    EventLog other;
    // Given an event log of its own, so that nothing this second store reports gets into the
    // events counted for the first.
    JsonPrefsStore restart(dir.path(), other);  // a restart before save() sees nothing
    EXPECT_EQ(restart.get_int("kidou", 0), 0);
  }
  prefs.save();
  EXPECT_EQ(rec.lines(EventKind::Prefs).size(), 2u);  // save() itself emits nothing
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
  // Set after save() and never followed by another one, so the restart below must answer with its
  // default -1, while the two values set earlier are found.
  prefs.set_int("SaveHeart", 5);  // not saved
  {
    EventLog other;
    JsonPrefsStore restart(dir.path(), other);
    EXPECT_EQ(restart.get_int("kidou", 0), 1);
    EXPECT_EQ(restart.get_string("today_save", ""), "636453504000000000");
    EXPECT_EQ(restart.get_int("SaveHeart", -1), -1);
  }
  const auto doc = nlohmann::json::parse(read_file(dir / "prefs.json"));
  EXPECT_EQ(doc["format"], "trainpuzzle-prefs");
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["values"]["today_save"], (nlohmann::json{{"type", "string"}, {"value", "636453504000000000"}}));
}

TEST(StoragePrefs, AwkwardStringsSurviveTheFile) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  // The NUL is added as a single character, because a literal converted to std::string would end
  // there and the text after it would be lost. The rest mixes characters that JSON must escape
  // with characters of three and four bytes in UTF-8.
  const std::string awkward = std::string("quote\" back\\ nl\n tab\t ctl\x01 nul") + '\0' + " 日本語にゃ〜 😀";
  {
    JsonPrefsStore prefs(dir.path(), events);
    prefs.set_string("awkward", awkward);
    prefs.set_string("key \"with\" quotes", "v");
    // The literal is split because b is a hexadecimal digit and would be read as part of the
    // escape before it. None of the three bytes before it can form valid UTF-8, and JSON text must
    // be valid.
    prefs.set_string("bad utf8",
                     "a\xff\xc0\x80"
                     "b");
    prefs.save();
  }
  JsonPrefsStore prefs(dir.path(), events);
  EXPECT_EQ(prefs.get_string("awkward", ""), awkward);
  EXPECT_EQ(prefs.get_string("key \"with\" quotes", ""), "v");
  // Each of the three invalid bytes comes back as the replacement character U+FFFD, whose UTF-8
  // form is EF BF BD. The letters around them are kept, and the file stays readable instead of the
  // save failing.
  EXPECT_EQ(prefs.get_string("bad utf8", ""),
            "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_TRUE(rec.lines(EventKind::Log).empty());
}

TEST(StoragePrefs, DefaultsAndMistypedReads) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  JsonPrefsStore prefs(dir.path(), events);
  EXPECT_EQ(prefs.get_int("kidou", 0), 0);
  EXPECT_EQ(prefs.get_string("today_save", "none"), "none");
  EXPECT_TRUE(rec.events.empty());
  prefs.set_string("kidou", "one");
  EXPECT_EQ(prefs.get_int("kidou", 4), 4);
  // The second half swaps the types: an int read as a string. Comparing the full list below also
  // shows that the two reads of missing keys above logged nothing.
  prefs.set_int("today_save", 3);
  EXPECT_EQ(prefs.get_string("today_save", "x"), "x");
  EXPECT_EQ(rec.lines(EventKind::Log),
            (std::vector<std::string>{"preferences: kidou holds a string, not an int; read as the default 4",
                                      "preferences: today_save holds an int, not a string; read as the default x"}));
}

TEST(StoragePrefs, ACorruptFileIsMovedAside) {
  TempDir dir;
  EventLog events;
  EventRecorder rec(events);
  // Well-formed and of the right version, but a bool is no type the preferences file may hold,
  // though the save file accepts it. That one entry is enough to have the whole file set aside.
  write_file(dir / "prefs.json",
             R"({"format":"trainpuzzle-prefs","version":1,"values":{"kidou":{"type":"bool","value":true}}})");
  JsonPrefsStore prefs(dir.path(), events);
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("moved aside as prefs.json.corrupt-1"));
  EXPECT_EQ(prefs.get_int("kidou", 0), 0);
  EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt-1"));
}

// ---------------------------------------------------------------------------------------
TEST(StorageMemory, TheInMemoryStoresEmitTheSameEvents) {
  EventLog events;
  EventRecorder rec(events);
  MemorySaveFile save(events);
  MemoryPrefsStore prefs(events);
  save.set_int("level_save", 2);
  save.set_bool("cardLock_Flag_save", true);
  save.set_date("todayNow", Date{2017, 11, 4});
  // The mistyped read is the only source of the single log line counted at the end. The read after
  // delete_all() finds no key at all, which is not reported.
  EXPECT_EQ(save.get_int("cardLock_Flag_save", 9), 9);
  save.delete_all();
  EXPECT_EQ(save.get_int("level_save", 1), 1);
  prefs.set_int("kidou", 1);
  prefs.set_string("today_save", "636453504000000000");
  // saved() shows what the last save() took over and not what was set since, so a test can notice
  // a forgotten save() without a file.
  EXPECT_TRUE(prefs.saved().empty());
  prefs.save();
  EXPECT_EQ(prefs.save_count(), 1);
  EXPECT_EQ(std::get<int>(prefs.saved().at("kidou")), 1);
  EXPECT_EQ(rec.lines(EventKind::Save), (std::vector<std::string>{"level_save int 2", "cardLock_Flag_save bool true",
                                                                  "todayNow date 2017-11-04", "delete"}));
  EXPECT_EQ(rec.lines(EventKind::Prefs),
            (std::vector<std::string>{"kidou int 1", "today_save string 636453504000000000"}));
  EXPECT_EQ(rec.lines(EventKind::Log).size(), 1u);
}

// ---------------------------------------------------------------------------------------
class ScopedEnv {
 public:
  // The old value is copied into a string at once, because the pointer from getenv may no longer
  // be valid after setenv changes the same variable. A null value means that the variable is to be
  // unset for the time being.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. The string literals passed
  // below do.
  const char* name_;
  // Empty when the variable did not exist before. That differs from a variable set to an empty
  // text, which has to be put back as such.
  std::optional<std::string> old_;
};

TEST(StorageDataDir, FollowsXdgDataHomeThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(default_data_dir(), fs::path("/xdg/data/trainpuzzle/"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(default_data_dir(), fs::path("/home/p/.local/share/trainpuzzle/"));
  }
  {
    // The XDG rules require an absolute path and have a relative one ignored, so the result is the
    // same as with the variable unset.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(default_data_dir(), fs::path("/home/p/.local/share/trainpuzzle/"));
  }
}

// ---------------------------------------------------------------------------------------
// The crash test. A child process writes increasing values in a loop and tells the parent
// through a pipe what it is about to write and what it has written; the parent kills it
// with SIGKILL at random moments. After every kill the file must load untouched (nothing
// moved aside), every key must hold the value last reported written or the one announced
// after it (the write in flight), never an older one.
struct Report {
  // An int rather than a bool, so that the parent can add it up to count finished writes. Four
  // bytes in each of the three fields also leave no padding to send through the pipe.
  std::int32_t done;  // 0: about to write, 1: written
  std::int32_t key;
  std::int32_t value;
};
// Because a record arrives whole or not at all, even when the writer is killed, the parent can
// take any read of another size as the end of the reports.
static_assert(sizeof(Report) <= PIPE_BUF);  // pipe writes of this size are atomic

constexpr int kKeys = 4;  // "level_save", "clear_count_save", "todayNow" (date), "flag" (bool)
// The date key carries the same counter as the others, as a number of days after this one: n = 1
// is stored as 2000-01-02. The parent reverses this to compare plain numbers.
const std::int64_t kBaseTicks = Date{2000, 1, 1}.ticks();
constexpr std::int64_t kDay = 864'000'000'000;

[[noreturn]] void crash_child(const fs::path& dir, int fd) {
  EventLog events;
  JsonSaveFile save(dir, events);  // the default: background fsync
  // Goes on from the number on disk, so values keep rising from round to round. If the last kill
  // came after level_save 57 but before clear_count_save 57, this round starts at 58 and the other
  // keys simply skip 57.
  int n = save.get_int("level_save", 0) + 1;
  // A report that cannot be sent would make the parent's record wrong, so the child gives up with
  // status 3. The parent takes an exit that is not a kill as a failed test.
  auto report = [&](int done, int key, int value) {
    const Report r{done, key, value};
    if (::write(fd, &r, sizeof r) != sizeof r) ::_exit(3);
  };
  // Normally the parent kills the child long before this. The limit makes sure that a child whose
  // parent has failed does not run on for good.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (; std::chrono::steady_clock::now() < until; ++n) {
    // Announcing before and confirming after each call is what the check rests on. Whatever the
    // moment of the kill, the last confirmed value is the oldest the file may hold and the
    // announced one the newest.
    report(0, 0, n);
    save.set_int("level_save", n);
    report(1, 0, n);
    report(0, 1, n);
    save.set_int("clear_count_save", n);
    report(1, 1, n);
    report(0, 2, n);
    save.set_date("todayNow", Date::from_ticks(kBaseTicks + n * kDay));
    report(1, 2, n);
    report(0, 3, n);
    save.set_bool("flag", n % 2 == 1);
    report(1, 3, n);
  }
  ::_exit(0);
}

// TP_KILL_ROUNDS=N runs N rounds instead of 50 (a long run by hand); TP_KILL_SEED picks
// another random sequence. The last line printed sums the run up.
int env_number(const char* name, int fallback) {
  // A variable that is set but empty counts as not set. Text that does not begin with a number
  // gives 0 from atoi, not the fallback.
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

TEST(StorageCrash, SigkillAtRandomMomentsNeverBreaksTheFileNorLosesAWrite) {
  TempDir dir;
  const int rounds = env_number("TP_KILL_ROUNDS", 50);
  // The fixed seed repeats the same targets and delays in every run. The exact instruction at
  // which a child dies still varies with scheduling.
  std::mt19937 rng(static_cast<std::mt19937::result_type>(env_number("TP_KILL_SEED", 20171104)));
  int last_done[kKeys] = {0, 0, 0, 0};  // 0: never written
  int kills_with_writes = 0;
  int losses = 0;  // rounds after which a key was behind what was reported written, or the file broken
  const auto started = std::chrono::steady_clock::now();

  for (int round = 0; round < rounds; ++round) {
    // An EXPECT that fails does not stop the test, so the number of recorded results is compared
    // at the end of the round to see whether this round added one.
    const int failures_before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      crash_child(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    // Kill either after a random number of completed writes or after a random time.
    const bool by_count = round % 2 == 0;
    // Both numbers are drawn in every round, though only one is used, so the random sequence does
    // not depend on the kind of round. With four keys, 400 writes are at most 100 turns of the
    // child's loop.
    const int count_target = std::uniform_int_distribution<int>(1, 400)(rng);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng));
    std::vector<Report> reports;
    if (by_count) {
      int done = 0;
      Report r;
      // Announcements add 0 and confirmations 1, so the loop ends on the confirmation that reaches
      // the target. By the time the signal arrives the child may be several writes further on.
      while (done < count_target && ::read(fds[0], &r, sizeof r) == sizeof r) {
        reports.push_back(r);
        done += r.done;
      }
    } else {
      // With a delay near 0 the child may die before its store has written anything, a case the
      // check for a missing file below allows for.
      std::this_thread::sleep_for(delay);
    }
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
    // Collects what the child sent before it died. As it has already been waited for, nothing can
    // be added, and as the parent closed its own writing end, the loop ends when the pipe is
    // empty. Leaving these reports out would make the newest values in the file look wrong.
    Report r;
    while (::read(fds[0], &r, sizeof r) == sizeof r) reports.push_back(r);
    ::close(fds[0]);

    // -1 means that no write was under way. Counters start at 1 and a missing key reads as 0, so
    // it never matches a value from the file.
    int in_flight[kKeys] = {-1, -1, -1, -1};
    int done_this_round = 0;
    for (const auto& rep : reports) {
      ASSERT_GE(rep.key, 0);
      ASSERT_LT(rep.key, kKeys);
      if (rep.done) {
        // A confirmation must follow the announcement of the same value. For example, announced
        // 57, confirmed 57 for key 0 and then announced 57 for key 1 gives last_done[0] = 57 and
        // in_flight[1] = 57, while key 1 keeps its older last_done.
        ASSERT_EQ(in_flight[rep.key], rep.value);
        last_done[rep.key] = rep.value;
        in_flight[rep.key] = -1;
        ++done_this_round;
      } else {
        in_flight[rep.key] = rep.value;
      }
    }
    if (done_this_round > 0) ++kills_with_writes;

    // The file as the next start sees it.
    if (last_done[0] == 0 && !fs::exists(dir / "save.json")) continue;
    ASSERT_TRUE(fs::exists(dir / "save.json")) << "round " << round;
    std::string why;
    const auto values = store_from_json(read_file(dir / "save.json"), JsonSaveFile::kFormat,
                                        {ValueType::Int, ValueType::Bool, ValueType::Date}, &why);
    ASSERT_TRUE(values.has_value()) << "round " << round << ": " << why;
    // Turns each stored type back into the counter. A missing key gives 0, which equals the
    // starting value of last_done and so passes only for a key that was never confirmed.
    auto value_of = [&](int key) -> int {
      switch (key) {
        case 0: return values->count("level_save") ? std::get<int>(values->at("level_save")) : 0;
        case 1: return values->count("clear_count_save") ? std::get<int>(values->at("clear_count_save")) : 0;
        case 2:
          return values->count("todayNow")
                     ? static_cast<int>((std::get<Date>(values->at("todayNow")).ticks() - kBaseTicks) / kDay)
                     : 0;
        default: return -1;
      }
    };
    // Key 3 is left out because a bool holds only whether the counter was odd; it is compared on
    // its own below.
    for (int key = 0; key < 3; ++key) {
      const int v = value_of(key);
      // With 56 confirmed and 57 announced, the file may hold 56 or 57. 55 would be a lost write,
      // and 58 a value nobody announced.
      EXPECT_TRUE(v == last_done[key] || v == in_flight[key])
          << "round " << round << " key " << key << ": file holds " << v << ", last written " << last_done[key]
          << ", in flight " << in_flight[key];
      last_done[key] = v;  // the in-flight write may have landed: the next round goes on from it
    }
    if (values->count("flag")) {
      const bool flag = std::get<bool>(values->at("flag"));
      EXPECT_TRUE(flag == (last_done[3] % 2 == 1) || (in_flight[3] >= 0 && flag == (in_flight[3] % 2 == 1)))
          << "round " << round;
      // The two candidates can agree, for instance 56 confirmed and 58 in flight after a skipped
      // number, as both store false. Taking the newer one then does no harm, since only odd or
      // even is compared in later rounds.
      if (in_flight[3] >= 0 && flag == (in_flight[3] % 2 == 1)) last_done[3] = in_flight[3];
    } else {
      // The key may be missing only as long as no write of it was confirmed.
      EXPECT_TRUE(last_done[3] == 0) << "round " << round << ": flag lost";
    }
    // A restart loads it without moving anything aside.
    EventLog events;
    EventRecorder rec(events);
    { JsonSaveFile check(dir.path(), events, kNoFsync); }
    // The text after the check is evaluated only when the check fails, and then the list has a
    // first line to show.
    EXPECT_TRUE(rec.lines(EventKind::Log).empty()) << rec.lines(EventKind::Log).front();
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failures_before)
      ++losses;
  }
  std::printf("kill test: %d rounds, %d killed after completed writes, last value written %d, %d rounds with a loss\n",
              rounds, kills_with_writes, last_done[0], losses);
  // The child's own start reports to an event log that dies with it, so the parent would not hear
  // of a file moved aside there. The copy it leaves in the folder is found here, whichever round
  // it came from.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
  EXPECT_EQ(losses, 0);
  EXPECT_GE(kills_with_writes, rounds / 2);  // every kill by count had written
  // Shorter runs, chosen through the environment, may not get this far. In a full run it shows
  // that the counter really moved on from round to round.
  if (rounds >= 50) {
    EXPECT_GT(last_done[0], 100);
  }
  // An average of 200 ms a round, so 10 seconds for 50 rounds.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200) * rounds);
}

// The same kill rounds for the preferences store and the consent answer: one value each,
// written over and over (the consent answer alternates, so each write changes the file).
enum class OneValueStore { Prefs, Consent };

// The parent passes the starting number in, because the consent file holds only one of two answers
// and no counter could be read back from it.
[[noreturn]] void one_value_crash_child(OneValueStore store, const fs::path& dir, int fd, int n) {
  EventLog events;
  auto report = [&](int done, int value) {
    const Report r{done, 0, value};
    if (::write(fd, &r, sizeof r) != sizeof r) ::_exit(3);
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  if (store == OneValueStore::Prefs) {
    JsonPrefsStore prefs(dir, events);  // the default: background fsync
    for (; std::chrono::steady_clock::now() < until; ++n) {
      report(0, n);
      prefs.set_int("kidou", n);
      prefs.save();
      // Confirmed only after save(), since set_int alone changes just the memory and a kill
      // between the two may lose the value.
      report(1, n);
    }
  } else {
    BasicDevice device(events);
    HouseConsent consent(events, device, dir, StoreFileOptions{});
    for (; std::chrono::steady_clock::now() < until; ++n) {
      report(0, n);
      // The form is shown anew before each answer. Odd numbers answer yes and even ones no, which
      // the parent turns back into "consent" and "decline".
      consent.show_form(1, {});
      consent.choose(n % 2 == 1);
      report(1, n);
    }
  }
  ::_exit(0);
}

TEST(StorageCrash, SigkillDuringPreferencesAndConsentWritesNeverBreaksThemNorLosesOne) {
  for (const OneValueStore store : {OneValueStore::Prefs, OneValueStore::Consent}) {
    const bool prefs_store = store == OneValueStore::Prefs;
    SCOPED_TRACE(prefs_store ? "preferences" : "consent");
    TempDir dir;
    const fs::path file = dir / (prefs_store ? "prefs.json" : "consent.json");
    const int rounds = env_number("TP_KILL_ROUNDS", 50);
    std::mt19937 rng(static_cast<std::mt19937::result_type>(env_number("TP_KILL_SEED", 20171104)));
    int last_done = 0;
    int kills_with_writes = 0;
    int losses = 0;
    for (int round = 0; round < rounds; ++round) {
      const int failures_before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(fds[0]);
        // Starts one past the value found after the last kill, so a write that did not land is
        // tried again under the same number. The child never returns from this call.
        one_value_crash_child(store, dir.path(), fds[1], last_done + 1);
      }
      ::close(fds[1]);
      const bool by_count = round % 2 == 0;
      const int count_target = std::uniform_int_distribution<int>(1, 400)(rng);
      const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng));
      std::vector<Report> reports;
      if (by_count) {
        int done = 0;
        Report r;
        while (done < count_target && ::read(fds[0], &r, sizeof r) == sizeof r) {
          reports.push_back(r);
          done += r.done;
        }
      } else {
        std::this_thread::sleep_for(delay);
      }
      ASSERT_EQ(::kill(pid, SIGKILL), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
      Report r;
      while (::read(fds[0], &r, sizeof r) == sizeof r) reports.push_back(r);
      ::close(fds[0]);
      int in_flight = -1;
      bool wrote = false;
      for (const auto& rep : reports) {
        if (rep.done) {
          ASSERT_EQ(in_flight, rep.value);
          last_done = rep.value;
          in_flight = -1;
          wrote = true;
        } else {
          in_flight = rep.value;
        }
      }
      if (wrote) ++kills_with_writes;
      if (last_done == 0 && !fs::exists(file)) continue;

      std::string why;
      // Each file carries its own format name, so one cannot be taken for the other. Int and
      // String cover both: kidou is an int and the choice a string.
      const auto values =
          store_from_json(read_file(file), prefs_store ? JsonPrefsStore::kFormat : HouseConsent::kFormat,
                          {ValueType::Int, ValueType::String}, &why);
      ASSERT_TRUE(values.has_value()) << "round " << round << ": " << why;
      if (prefs_store) {
        const int v = values->count("kidou") ? std::get<int>(values->at("kidou")) : 0;
        EXPECT_TRUE(v == last_done || v == in_flight) << "round " << round << ": file holds " << v << ", last written "
                                                      << last_done << ", in flight " << in_flight;
        // Takes over what the file really holds. If the write in flight landed, the next round
        // must not accept the older value any more.
        last_done = v;
      } else {
        const std::string choice = values->count("choice") ? std::get<std::string>(values->at("choice")) : "";
        auto choice_of = [](int n) { return std::string(n % 2 == 1 ? "consent" : "decline"); };
        // The file shows only one of two texts, so whether the write in flight got there is judged
        // by the answer it would have left. With 56 confirmed and 57 in flight, "consent" means
        // that 57 landed and "decline" that 56 is still there.
        const bool landed = in_flight >= 0 && choice == choice_of(in_flight);
        EXPECT_TRUE(choice == choice_of(last_done) || landed)
            << "round " << round << ": file holds " << choice << ", last written " << last_done;
        // The next child starts after this number, so the answers keep alternating and every write
        // changes the file.
        if (landed) last_done = in_flight;
      }
      // A restart loads it without moving anything aside.
      EventLog events;
      EventRecorder rec(events);
      if (prefs_store) {
        JsonPrefsStore check(dir.path(), events, {Durability::None});
      } else {
        // The consent store needs a device as well as a folder. Both are made fresh for this
        // check, so what it finds can have come only from the file.
        BasicDevice device(events);
        HouseConsent check(events, device, dir.path(), StoreFileOptions{Durability::None});
      }
      EXPECT_TRUE(rec.lines(EventKind::Log).empty()) << rec.lines(EventKind::Log).front();
      if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failures_before)
        ++losses;
    }
    std::printf(
        "kill test (%s): %d rounds, %d killed after completed writes, last value written %d, %d rounds with a loss\n",
        prefs_store ? "preferences" : "consent", rounds, kills_with_writes, last_done, losses);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
    EXPECT_EQ(losses, 0);
    EXPECT_GE(kills_with_writes, rounds / 2);
    if (rounds >= 50) {
      EXPECT_GT(last_done, 100);
    }
  }
}

}  // namespace
}  // namespace tp
