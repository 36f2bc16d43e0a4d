// The files the game reads at start that it did not write (the settings file, the train
// catalogue, a script): a wrong type, an out-of-range number, a FIFO, a device or a folder
// in their place are one clear error naming the file, never a hang or an abort.
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/app_main.h"
#include "app/app_services.h"
#include "app/game_data_check.h"
#include "platform/stores/memory_stores.h"
#include "platform/stores/read_file.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Puts wrong content or wrong kinds of file where the game reads its settings, catalogue and
// script, and checks the message that comes back. Every test gets an empty folder, and
// settings_error turns a SettingsError from load_settings into text to compare. Settings content
// is tested by loading it directly and through AppServices with stores handed in by a front end;
// pipes, devices, folders and oversized files are then planted under the expected names, and the
// script test runs app_main whole.
class DataFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tp-data-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code a failed clean-up does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // anything reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  // The message load_settings stops with, or "" when it loads.
  std::string settings_error(const std::vector<std::string>& overrides = {}) {
    // Only SettingsError becomes text; any other exception escapes and fails the test.
    try {
      app::load_settings(FileAssetStore(dir_), overrides);
      return "";
    } catch (const SettingsError& e) {
      return e.what();
    }
  }
  fs::path dir_;
};

TEST_F(DataFiles, EverySettingIsCheckedForItsTypeWhenTheSettingsLoad) {
  struct Case {
    std::string file;
    std::vector<std::string> overrides;
    std::string error;  // "" when it loads
  };
  // 4294967299 is 2^32 + 3 and would pass as 3 if cut to 32 bits; -2147483649 is one below the
  // lowest int. Faults in the file are reported with its name in front, faults in an override
  // without it.
  const Case cases[] = {
      {R"({"testmode": false, "test_level": 3})", {}, ""},
      {R"({"testmode": 1})", {}, "settings.json: setting \"testmode\" must be bool, not int"},
      {R"({"maker_site_host": 5})", {}, "settings.json: setting \"maker_site_host\" must be string, not int"},
      {R"({"consent_test_devices": "one"})",
       {},
       "settings.json: setting \"consent_test_devices\" must be list of strings, not string"},
      {R"({"test_level": 4294967299})",
       {},
       "settings.json: setting \"test_level\" is 4294967299, outside the whole numbers from -2147483648 to 2147483647"},
      {R"({"test_level": -2147483649})",
       {},
       "settings.json: setting \"test_level\" is -2147483649, outside the whole numbers from -2147483648 to "
       "2147483647"},
      {R"({"testmode": false})", {"testmode=1"}, "setting \"testmode\" expects bool, got \"1\""},
      {R"({"test_level": 1})", {"test_level=4294967299"}, "setting \"test_level\" expects int, got \"4294967299\""},
      // A key the game does not know keeps the type the file gives it.
      {R"({"some_new_switch": 1})", {"some_new_switch=2"}, ""},
  };
  for (const Case& c : cases) {
    write("settings.json", c.file);
    EXPECT_EQ(settings_error(c.overrides), c.error) << c.file;
  }
}

// The browser hands the assembly its own stores; it gets the same checked settings as
// the desktop, and the game plays on the stores it handed in.
TEST_F(DataFiles, EveryFrontEndGetsTheCheckedSettingsAndPlaysOnTheStoresItHandsIn) {
  int made = 0;
  MemorySaveFile* handed = nullptr;
  const auto parts = [&](const app::FrontEndContext& c) {
    ++made;
    EXPECT_TRUE(c.settings.has("testmode")) << "the parts are made once the settings are read";
    app::FrontEndParts p;
    auto save = std::make_unique<MemorySaveFile>(c.events);
    // Taken before the move, since ownership leaves with the parts. The pointer is good only while
    // the AppServices that received the store lives.
    handed = save.get();
    p.save = std::move(save);
    p.prefs = std::make_unique<MemoryPrefsStore>(c.events);
    return p;
  };
  app::ServicesConfig config;
  config.assets_dir = dir_;

  write("settings.json", R"({"testmode": 1})");
  try {
    app::AppServices refused(config, nullptr, parts);
    ADD_FAILURE() << "a mistyped settings file was taken";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "settings.json: setting \"testmode\" must be bool, not int");
  }
  EXPECT_EQ(made, 0) << "nothing of the front end is made for settings that do not load";

  write("settings.json", R"({"testmode": false})");
  app::AppServices app(config, nullptr, parts);
  EXPECT_EQ(made, 1);
  // Comparing addresses shows that the services use the very store handed in, not a copy; the
  // write and read below confirm it.
  EXPECT_EQ(&app.services().save, handed);
  app.services().save.set_int("level_save", 2);
  EXPECT_EQ(handed->get_int("level_save", 0), 2);
}

TEST_F(DataFiles, AnythingButARegularFileOfBoundedSizeIsRefusedByName) {
  enum class Plant { Fifo, Device, Folder, TooLarge };
  for (const Plant plant : {Plant::Fifo, Plant::Device, Plant::Folder, Plant::TooLarge}) {
    SCOPED_TRACE(static_cast<int>(plant));
    for (const char* name : {"settings.json", "catalogue.json"}) {
      const fs::path file = dir_ / name;
      // Each pass plants another kind of thing under the same name, so the last one has to go
      // first. For the symlink this removes the link and leaves the device alone.
      fs::remove_all(file);
      switch (plant) {
        // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
        case Plant::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
        // /dev/zero never ends, so reading it to the end would never finish.
        case Plant::Device: fs::create_symlink("/dev/zero", file); break;
        case Plant::Folder: fs::create_directories(file); break;
        // resize_file needs an existing file: the left side of the comma creates an empty one, the
        // right side yields its path. One byte over kMaxBytes is the smallest size to be refused.
        case Plant::TooLarge: fs::resize_file((std::ofstream(file), file), FileAssetStore::kMaxBytes + 1); break;
      }
    }
    const std::string expected = plant == Plant::Fifo || plant == Plant::Device ? "is not a regular file"
                                 : plant == Plant::Folder                       ? "is a folder, not a file"
                                                                                : "is too large";
    EXPECT_THAT(settings_error(), HasSubstr("settings.json " + expected));
    // Both names are planted by now, and this check has to report the catalogue, not the settings
    // file beside it.
    const auto fault = app::game_data_fault(dir_);
    ASSERT_TRUE(fault.has_value());
    EXPECT_THAT(*fault, HasSubstr("catalogue.json " + expected));
  }
}

TEST_F(DataFiles, AScriptThatIsNotARegularFileIsAClearErrorNotAnEmptyRun) {
  fs::create_directories(dir_ / "scripts");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.script").c_str(), 0644), 0);
  for (const fs::path& script : {dir_ / "scripts", dir_ / "fifo.script"}) {
    const std::string data = "--data-dir=" + (dir_ / "data").string();
    // The real assets are used, so the script is the only thing wrong with this run.
    const std::string assets = "--assets=" TP_SOURCE_ASSETS;
    const std::string script_arg = "--script=" + script.string();
    std::vector<std::string> args{"trainpuzzle", "--headless", assets, data, script_arg};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before app_main
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = app::app_main(static_cast<int>(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    // The run has to end with an error status; an unreadable script taken as an empty one would
    // end as if all had gone well.
    EXPECT_EQ(status, 2) << script;
    EXPECT_THAT(err, HasSubstr("trainpuzzle: cannot read the script: " + script.string() + " is ")) << err;
  }
}

}  // namespace
}  // namespace tp
