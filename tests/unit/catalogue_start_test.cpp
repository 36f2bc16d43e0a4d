// A broken train catalogue stops the app before its first scene, with a message that
// names the file and the fault; the shipped one lets it start.
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "app/app_main.h"
#include "catalogue_text.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using test::catalogue_json;
using ::testing::HasSubstr;

// An assets folder with the shipped settings and the given catalogue text (none: no file).
class AssetsCopy {
 public:
  // The process id and the counter give each copy its own folder, so test processes running side
  // by side do not share one; a folder left over under a reused id is cleared first.
  explicit AssetsCopy(const std::optional<std::string>& catalogue) {
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("tp-catalogue-start-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
    fs::copy_file(fs::path(TP_SOURCE_ASSETS) / "settings.json", root_ / "assets" / "settings.json");
    // Linked, not copied: remove_all deletes the link itself and leaves the shipped pictures
    // behind it alone.
    fs::create_directory_symlink(fs::path(TP_SOURCE_ASSETS) / "pictures", root_ / "assets" / "pictures");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // start() runs; nullopt leaves the file out.
    if (catalogue) std::ofstream(root_ / "assets" / "catalogue.json") << *catalogue;
    std::ofstream(root_ / "play.script") << "frames 2\n";
  }
  ~AssetsCopy() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test process.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path assets() const { return root_ / "assets"; }

  struct Run {
    int status;
    std::string out, err;
  };
  Run start() const {
    // Named strings, because argv below holds their c_str() pointers until app_main returns.
    const std::string assets_dir = assets().string(), data = (root_ / "data").string(),
                      script = (root_ / "play.script").string();
    const char* argv[] = {"trainpuzzle", "--headless", "--seed",           "7",           "--lang",
                          "ja",          "--assets",   assets_dir.c_str(), "--data-dir",  data.c_str(),
                          "--scene",     "MainScene",  "--script",         script.c_str()};
    std::ostringstream out, err;
    // The app runs inside the test process, so its output is caught by swapping stream buffers.
    // The old ones must be back before out and err go out of scope, or cout and cerr would write
    // to dead buffers.
    std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
    std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
    const int status = app::app_main(static_cast<int>(std::size(argv)), const_cast<char**>(argv));
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    return {status, out.str(), err.str()};
  }

 private:
  fs::path root_;
};

std::string shipped_catalogue() {
  std::ifstream in(fs::path(TP_SOURCE_ASSETS) / "catalogue.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(CatalogueStart, ShippedCatalogueStartsTheGame) {
  AssetsCopy copy(shipped_catalogue());
  const auto run = copy.start();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, HasSubstr("sound: gachan")) << "the main scene dealt";
}

TEST(CatalogueStart, BrokenCatalogueStopsTheStartNamingFileAndFault) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    // Matched as part of the message, so the last case can stop before the folder path. Its 12 is
    // 3 categories x 1 train x 4 pictures, all of one name: elements are counted, not distinct
    // names.
    const char* fault;
  } cases[] = {
      {"two categories", catalogue_json(2, 2, 4), "needs exactly 3 categories, has 2"},
      {"a train of three pictures", catalogue_json(3, 1, 3), "train 0 of category 0 has 3 elements, needs at least 4"},
      {"an empty category", R"({"categorys":[{"types":[]},)" + catalogue_json(2, 1, 4).substr(14),
       "category 0 has no trains"},
      {"not JSON", std::string("{\"categorys\": ["), "not valid JSON"},
      {"no file", std::nullopt, "cannot be read"},
      // Well formed, but its pictures ("p") are not in the pictures folder.
      {"names without pictures", catalogue_json(3, 1, 4), "12 pictures are not in "},
  };
  for (const Case& c : cases) {
    AssetsCopy copy(c.text);
    const auto run = copy.start();
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(run.out, "") << c.what << ": nothing ran";
    EXPECT_THAT(run.err, HasSubstr("trainpuzzle: cannot start: the train catalogue is broken: " +
                                   (copy.assets() / "catalogue.json").string() + ": " + c.fault))
        << c.what;
  }
}

TEST(CatalogueStart, APictureNameWithoutItsFileIsNamed) {
  std::string text = shipped_catalogue();
  const std::string name = "trains/c1_t2_e1";
  // Searched with its quotes, so a longer name that starts the same way does not match; at is the
  // opening quote, hence the + 1 in the replace. Without the check below, a miss would wrap npos +
  // 1 to 0 and overwrite the start of the text.
  const auto at = text.find("\"" + name + "\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at + 1, name.size(), "trains/c1_t2_e1_gone");
  AssetsCopy copy(text);
  const auto run = copy.start();
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "trainpuzzle: cannot start: the train catalogue is broken: " + (copy.assets() / "catalogue.json").string() +
                ": 1 picture is not in " + (copy.assets() / "pictures").string() +
                " (category 1 train 2 element 1: \"trains/c1_t2_e1_gone\")\n");
}

}  // namespace
}  // namespace tp
