// The preferences store on disk: ints and strings kept in memory until save(), which
// replaces prefs.json crash-safely (same layout as the save file, see json_save_file.cpp).
// It is a file of its own beside the save file, so the save file's delete_all() keeps it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/events.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/stored_stores.h"

namespace tp {

class JsonPrefsStore final : public StoredPrefsStore {
 public:
  static constexpr const char* kFormat = kPrefsFormat;
  static constexpr const char* kFileName = "prefs.json";

  struct Options {
    Durability durability = Durability::Background;
    std::string file_name = kFileName;
    FolderAccess access = FolderAccess::Write;  // anything else: the values stay in memory
    PlayerNotices* notices = nullptr;           // told when progress stops being saved
    const DataFolder* folder = nullptr;         // the locked folder; none: opened by path
  };

  JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events);
  JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events, Options options);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tp
