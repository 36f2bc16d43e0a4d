// The preferences store on disk: ints and strings kept in memory until save(), which
// replaces prefs.json crash-safely (same layout as the save file, see json_save_file.cpp).
// It is a file of its own beside the save file, so the save file's delete_all() keeps it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/events.h"
#include "platform/stores/save_file.h"
#include "platform/stores/store_file.h"
#include "platform/stores/store_values.h"

namespace tp {

class JsonPrefsStore final : public PrefsStore {
 public:
  static constexpr const char* kFormat = "trainpuzzle-prefs";
  static constexpr const char* kFileName = "prefs.json";

  struct Options {
    Durability durability = Durability::Background;
    std::string file_name = kFileName;
    FolderAccess access = FolderAccess::Write;  // anything else: the values stay in memory
    PlayerNotices* notices = nullptr;           // told when progress stops being saved
  };

  JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events);
  JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events, Options options);
  ~JsonPrefsStore() override;  // does not save; finishes the pending fsyncs

  int get_int(std::string_view key, int fallback) override;
  std::string get_string(std::string_view key, std::string_view fallback) override;
  void set_int(std::string_view key, int value) override;
  void set_string(std::string_view key, std::string_view value) override;
  void save() override;

  const std::filesystem::path& path() const { return file_.path(); }
  bool in_memory_only() const { return file_.in_memory_only(); }
  void wait_durable() { file_.wait_durable(); }

 private:
  EventLog& events_;
  StoreFile file_;
  ValueTable table_;
};

}  // namespace tp
