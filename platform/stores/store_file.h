// One store's file as the save file, the preferences store and the consent answer use
// it: the load at start, whole crash-safe writes, the background flushes, and the state
// in which the store keeps its values in memory only and writes nothing to the file.
//
// A store writes nothing when its run does not own a writable data folder (see
// data_folder.h), and when its file is there but cannot be opened or read (permission
// denied, an I/O error, no descriptor left): such a file is not corrupt, so it stays in
// place untouched, with one log line and a notice for the player. Only contents that were
// read and do not parse are corrupt, and moved aside.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/events.h"
#include "platform/stores/atomic_file.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/store_values.h"

namespace tp {

class PlayerNotices;

struct StoreFileOptions {
  Durability durability = Durability::Background;
  FolderAccess access = FolderAccess::Write;
  PlayerNotices* notices = nullptr;  // told when progress stops being saved
};

class StoreFile {
 public:
  // `label` starts every log line ("save file"); `events` must outlive this object. With
  // FolderAccess::Write the folder is made when missing.
  StoreFile(std::filesystem::path file, EventLog& events, std::string label, StoreFileOptions options);
  ~StoreFile();  // lets go of the file, then finishes the pending flushes
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Reads the file into `table` (see load_store_file). Unreadable: memory only from now on.
  void load(ValueTable& table, std::string_view format, std::initializer_list<ValueType> allowed);

  enum class Written { Yes, InMemoryOnly, Failed };
  struct WriteResult {
    Written written;
    std::string error;  // when Failed: why, naming the file by its name
  };
  // Replaces the file with `document`, or writes nothing when the store is in memory only.
  // On failure the file keeps its previous contents; the first failure tells the player.
  WriteResult write(std::string_view document);
  // Deletes the file (nothing in memory only); "" or why it failed.
  std::string remove();
  // Moves the file aside as NAME.corrupt-N; nothing in memory only.
  std::optional<std::string> move_aside(std::string* error);

  bool in_memory_only() const { return !writes_; }
  const std::filesystem::path& path() const { return file_->path(); }
  std::string name() const { return file_->name(); }
  const std::string& label() const { return label_; }
  // Waits for the background flushes made so far (tests, benchmarks).
  void wait_durable();

 private:
  void report();

  EventLog& events_;
  std::string label_;
  PlayerNotices* notices_;
  bool writes_;
  bool reading_ = true;
  bool told_failure_ = false;
  std::unique_ptr<BackgroundSyncer> syncer_;  // only with Durability::Background
  std::unique_ptr<AtomicFile> file_;
};

}  // namespace tp
