// The save file on disk: one JSON file in the data folder, rewritten crash-safely on
// every write. The format is described at the top of json_save_file.cpp.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/events.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/stored_stores.h"

namespace tp {

class JsonSaveFile final : public StoredSaveFile {
 public:
  static constexpr const char* kFormat = kSaveFormat;
  static constexpr const char* kFileName = "save.json";

  struct Options {
    Durability durability = Durability::Background;
    std::string file_name = kFileName;
    FolderAccess access = FolderAccess::Write;  // anything else: the values stay in memory
    PlayerNotices* notices = nullptr;           // told when progress stops being saved
    const DataFolder* folder = nullptr;         // the locked folder; none: opened by path
  };

  // Creates `data_dir` when missing and loads the file; `events` must outlive this object.
  JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events);
  JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events, Options options);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tp
