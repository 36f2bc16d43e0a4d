// A store's document as one crash-safe file in the data folder, with its background flushes.
#include "platform/stores/document_storage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/system/notices.h"

namespace tp {

// Keeps one named document in a file through AtomicFile. The constructor settles which folder
// descriptor to use and whether the folder may be read or written; reads then follow the flags and
// reasons it left behind. Every operation calls its callback before returning. Failures of
// background flushes and the file's own notices gather in one list until the log takes them. The
// write methods do not test the read-only reason themselves, so a caller has to ask for it first.
NoticeKind DocumentStorage::refused_notice() const { return NoticeKind::FolderUnwritable; }

namespace {

class FileDocumentStorage final : public DocumentStorage {
 public:
  FileDocumentStorage(const std::filesystem::path& dir, std::string_view name, const StoreFileOptions& options)
      : name_(name) {
    StoreFolder folder;
    // The file object is still built below in this case, so previous_name() and take_notices() can
    // use it without a null test.
    if (options.access == FolderAccess::None) {
      read_only_ = "the data folder cannot be opened";
      no_folder_ = true;
    } else if (options.folder) {
      // The descriptor stays the DataFolder's and owned_fd_ stays -1, so that folder must remain
      // open for as long as this storage lives.
      folder = options.folder->store_folder();
      if (options.access != FolderAccess::Write) read_only_ = "this run does not own the data folder";
    } else {
      // A store made on its own (tests, tools) makes its folder; the app has made it already.
      if (options.access == FolderAccess::Write)
        if (auto e = make_private_folder(dir); !e.empty()) {
          read_only_ = "the data folder cannot be created";
          no_folder_ = true;
          notices_.push_back("cannot create the data folder (" + e + "); values are kept in memory only");
          // No player notice is posted here, so this flag is how the caller learns that one is
          // still due.
          refused_at_start_ = true;
        }
      folder.ops = &system_file_ops();
      owned_fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      // read_only_ is already set here only when making the folder failed, and that reason then
      // stands alone. With ReadOnly access it is still empty, so a failed open makes read() answer
      // unreadable.
      if (owned_fd_ < 0 && read_only_.empty())
        unreadable_ = "cannot open the data folder for " + name_ + ": " + std::strerror(errno);
      folder.fd = owned_fd_;
      if (options.access != FolderAccess::Write && read_only_.empty())
        read_only_ = "this run does not own the data folder";
    }
    if (!folder.ops) folder.ops = &system_file_ops();
    if (options.durability == Durability::Background && read_only_.empty())
      syncer_ = std::make_unique<BackgroundSyncer>();
    file_ = std::make_unique<AtomicFile>(std::move(folder), name_, options.durability, syncer_.get());
  }

  // The caller keeps ownership of the folder's descriptor. No syncer is made, whatever the
  // durability.
  FileDocumentStorage(StoreFolder folder, std::string_view name, Durability durability)
      : name_(name), file_(std::make_unique<AtomicFile>(std::move(folder), name_, durability, nullptr)) {}

  ~FileDocumentStorage() override {
    // The file goes first because it was given a bare pointer to the syncer. The descriptor is
    // closed last: a flush still pending could otherwise hit a closed or reused number.
    file_.reset();
    syncer_.reset();  // finishes the pending flushes, which name the folder's descriptor
    if (owned_fd_ >= 0) ::close(owned_fd_);
  }

  std::string name() const override { return name_; }
  std::string read_only_reason() const override { return read_only_; }
  bool refused_at_start() const override { return refused_at_start_; }

  StorageResult read() override {
    if (no_folder_) return StorageResult::missing();  // the folder's own line has said why
    if (!unreadable_.empty()) return StorageResult::unreadable(unreadable_);
    return file_->read();
  }
  StorageResult read_previous() override {
    // read() already reports the unreadable folder, so the version before simply counts as
    // missing.
    if (no_folder_ || !unreadable_.empty()) return StorageResult::missing();
    return file_->read_previous();
  }
  std::string previous_name() const override { return file_->previous_name(); }

  void write(std::string_view document, Done done) override {
    report();
    bool replaced = false;
    auto result = file_->write(document, &replaced);
    report();
    // From here on read_only_reason() gives this reason, though the storage began as writable.
    if (!result.ok() && !replaced && file_->folder_lost()) read_only_ = "the data folder is no longer this run's";
    // A flush that failed after the exchange: the new text is in place, perhaps not on the disk.
    if (!result.ok() && replaced) {
      // With `replaced` true, an error becomes a notice and `done` hears success; with it false,
      // `done` hears the error itself.
      notices_.push_back(result.error + " after " + name_ + " was replaced; it may not be on the disk yet");
      result = StorageResult::done();
    }
    done(result);
  }
  void remove(Done done) override {
    report();
    done(file_->remove());
  }
  void move_aside(Done done) override { done(file_->move_aside()); }
  void restore_previous(bool keep, Done done) override {
    done(keep ? file_->keep_aside_and_restore_previous() : file_->restore_previous());
  }
  std::vector<std::string> take_notices() override {
    report();
    return std::exchange(notices_, {});
  }
  void wait_durable() override {
    if (syncer_) syncer_->drain();
  }

 private:
  void report() {
    // Flush errors arrive after the write that caused them was answered, so they surface at the
    // next write, remove or take_notices().
    if (syncer_)
      for (auto& e : syncer_->take_errors()) notices_.push_back(std::move(e));
    for (auto& n : file_->take_notices()) notices_.push_back(std::move(n));
  }

  // Must stay declared before file_, whose initializer in the second constructor reads it.
  std::string name_;
  std::string read_only_;
  std::string unreadable_;
  bool refused_at_start_ = false;
  bool no_folder_ = false;
  int owned_fd_ = -1;
  std::vector<std::string> notices_;
  std::unique_ptr<BackgroundSyncer> syncer_;
  std::unique_ptr<AtomicFile> file_;
};

}  // namespace

std::unique_ptr<DocumentStorage> file_document_storage(const std::filesystem::path& dir, std::string_view name,
                                                       const StoreFileOptions& options) {
  return std::make_unique<FileDocumentStorage>(dir, name, options);
}

std::unique_ptr<DocumentStorage> file_document_storage(StoreFolder folder, std::string_view name,
                                                       Durability durability) {
  return std::make_unique<FileDocumentStorage>(std::move(folder), name, durability);
}

}  // namespace tp
