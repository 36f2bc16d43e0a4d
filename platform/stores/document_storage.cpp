// A store's document as one crash-safe file, with its background flushes.
#include "platform/stores/document_storage.h"

namespace tp {
namespace {

class FileDocumentStorage final : public DocumentStorage {
 public:
  FileDocumentStorage(const std::filesystem::path& file, Durability durability)
      : syncer_(durability == Durability::Background ? std::make_unique<BackgroundSyncer>() : nullptr),
        file_(std::make_unique<AtomicFile>(file, durability, syncer_.get())) {}
  // The file lets go of its handles before the pending flushes are done.
  ~FileDocumentStorage() override {
    file_.reset();
    if (syncer_) syncer_->drain();
  }

  std::string name() const override { return file_->name(); }
  void load(ValueTable& table, std::string_view format, std::initializer_list<ValueType> allowed) override {
    load_store_file(*file_, table, format, allowed);
  }
  std::string write(std::string_view document) override { return file_->write(document); }
  std::optional<std::string> move_aside(std::string* error) override { return file_->move_aside(error); }

 private:
  std::unique_ptr<BackgroundSyncer> syncer_;
  std::unique_ptr<AtomicFile> file_;
};

}  // namespace

std::unique_ptr<DocumentStorage> file_document_storage(const std::filesystem::path& dir, std::string_view name,
                                                       Durability durability, EventLog& events,
                                                       std::string_view label) {
  if (!ensure_data_dir(dir, events, label)) return nullptr;
  return std::make_unique<FileDocumentStorage>(dir / name, durability);
}

}  // namespace tp
