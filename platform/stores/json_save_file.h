// The save file on disk: one JSON file in the data folder, rewritten crash-safely on
// every write. The format is described at the top of json_save_file.cpp.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/events.h"
#include "platform/stores/save_file.h"
#include "platform/stores/store_file.h"
#include "platform/stores/store_values.h"

namespace tp {

class JsonSaveFile final : public SaveFile {
 public:
  static constexpr const char* kFormat = "trainpuzzle-save";
  static constexpr const char* kFileName = "save.json";

  struct Options {
    Durability durability = Durability::Background;
    std::string file_name = kFileName;
    FolderAccess access = FolderAccess::Write;  // anything else: the values stay in memory
    PlayerNotices* notices = nullptr;           // told when progress stops being saved
  };

  // Creates `data_dir` when missing and loads the file; `events` must outlive this object.
  JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events);
  JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events, Options options);
  ~JsonSaveFile() override;  // finishes the pending fsyncs

  int get_int(std::string_view key, int fallback) override;
  bool get_bool(std::string_view key, bool fallback) override;
  Date get_date(std::string_view key, Date fallback) override;
  void set_int(std::string_view key, int value) override;
  void set_bool(std::string_view key, bool value) override;
  // A date that is not a real date in the years 1 to 9999 is not stored (one log line).
  void set_date(std::string_view key, Date value) override;
  void delete_all() override;

  const std::filesystem::path& path() const { return file_.path(); }
  // True when nothing is written: another copy owns the folder, or the file is out of reach.
  bool in_memory_only() const { return file_.in_memory_only(); }
  // Waits for the background fsyncs made so far (tests, benchmarks).
  void wait_durable();

 private:
  void write(std::string_view key, StoreValue value);

  EventLog& events_;
  StoreFile file_;
  ValueTable table_;
};

}  // namespace tp
