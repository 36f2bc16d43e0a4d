// Where a store keeps its one JSON document (the layout of json_save_file.cpp): a file in
// the data folder on the desktop, a value of the browser's storage, or memory. The store
// (stored_document.h) reads it once at start, replaces it whole on every write, and keeps
// a broken one aside; every operation answers with a StorageResult.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/callback.h"
#include "platform/stores/atomic_file.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/storage_result.h"

namespace tp {

class PlayerNotices;
enum class NoticeKind;

class DocumentStorage {
 public:
  using Done = Callback<void(const StorageResult&)>;
  virtual ~DocumentStorage() = default;

  // The name the log lines use: the file's name, or the storage key.
  virtual std::string name() const = 0;
  // "" when this storage may be written; otherwise why it is read only, in a few words
  // ("another copy of the game owns the data folder"), for the "kept in memory" events.
  virtual std::string read_only_reason() const { return {}; }
  // The notice a player gets when a write of this storage fails.
  virtual NoticeKind refused_notice() const;
  // True when the storage could not even be set up for writing (its folder cannot be
  // made) and nobody has told the player yet.
  virtual bool refused_at_start() const { return false; }

  virtual StorageResult read() = 0;
  // The version before the last write, where the storage keeps one ("NAME.tmp").
  virtual StorageResult read_previous() { return StorageResult::missing(); }
  virtual std::string previous_name() const { return name() + ".tmp"; }

  // Replaces the stored document whole and atomically; `done` hears once it is stored, or
  // why not (the stored document then stays as it was). Files and memory answer before
  // returning, a browser's database once its transaction is on the disk.
  virtual void write(std::string_view document, Done done) = 0;
  // Deletes the stored document (and the version before it).
  virtual void remove(Done done) = 0;
  // Keeps the stored value aside as NAME.corrupt-N (an earlier one is never overwritten);
  // `done` hears the new name.
  virtual void move_aside(Done done) = 0;
  // NAME is broken and the version before reads well: keep NAME aside and put the version
  // before in its place. NAME missing: only the latter (`keep` false).
  virtual void restore_previous(bool keep, Done done) {
    (void)keep;
    done(StorageResult::failed("no version before is kept"));
  }

  // Lines for the log about what the storage did besides its job; cleared by the call.
  virtual std::vector<std::string> take_notices() { return {}; }
  // Waits for the background flushes made so far (tests, benchmarks).
  virtual void wait_durable() {}
};

struct StoreFileOptions {
  Durability durability = Durability::Background;
  FolderAccess access = FolderAccess::Write;
  PlayerNotices* notices = nullptr;    // told when progress stops being saved
  const DataFolder* folder = nullptr;  // the locked folder; none: the store opens (and makes) it by path
};

// The document as the file `name` in `dir`, in the folder `options.folder` when given.
std::unique_ptr<DocumentStorage> file_document_storage(const std::filesystem::path& dir, std::string_view name,
                                                       const StoreFileOptions& options);
// The document as the file `name` in a folder of `ops` (the power-cut test's recorder).
std::unique_ptr<DocumentStorage> file_document_storage(StoreFolder folder, std::string_view name,
                                                       Durability durability);

// The document in memory: what the tests of other components and the null front ends use.
class MemoryDocumentStorage final : public DocumentStorage {
 public:
  explicit MemoryDocumentStorage(std::string name = "memory") : name_(std::move(name)) {}
  std::string name() const override { return name_; }
  StorageResult read() override { return stored_ ? StorageResult::done(*stored_) : StorageResult::missing(); }
  void write(std::string_view document, Done done) override {
    stored_ = std::string(document);
    ++writes_;
    done(StorageResult::done());
  }
  void remove(Done done) override {
    stored_.reset();
    done(StorageResult::done());
  }
  void move_aside(Done done) override {
    stored_.reset();
    done(StorageResult::done(name_ + ".corrupt-1"));
  }
  const std::optional<std::string>& stored() const { return stored_; }
  int writes() const { return writes_; }

 private:
  int writes_ = 0;
  std::string name_;
  std::optional<std::string> stored_;
};

}  // namespace tp
