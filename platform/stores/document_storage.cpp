// A store's document as one crash-safe file, with its background flushes.
#include "platform/stores/document_storage.h"

namespace tp {
namespace {

// Passes a store's document straight through to one StoreFile, so the store itself depends only on
// the DocumentStorage interface. The factory at the end joins folder and name into the path and
// hands back the sole owner; the EventLog is taken by reference and has to stay alive meanwhile.
class FileDocumentStorage final : public DocumentStorage {
 public:
  FileDocumentStorage(const std::filesystem::path& file, EventLog& events, std::string label, StoreFileOptions options)
      : file_(file, events, std::move(label), options) {}

  std::string name() const override { return file_.name(); }
  void load(ValueTable& table, std::string_view format, std::initializer_list<ValueType> allowed) override {
    file_.load(table, format, allowed);
  }
  std::string write(std::string_view document) override {
    auto result = file_.write(document);
    // Anything but Failed becomes the empty string, so a document kept in memory only counts as
    // success to the caller.
    return result.written == StoreFile::Written::Failed ? std::move(result.error) : std::string();
  }
  std::optional<std::string> move_aside(std::string* error) override { return file_.move_aside(error); }

 private:
  StoreFile file_;
};

}  // namespace

std::unique_ptr<DocumentStorage> file_document_storage(const std::filesystem::path& dir, std::string_view name,
                                                       EventLog& events, std::string_view label,
                                                       StoreFileOptions options) {
  return std::make_unique<FileDocumentStorage>(dir / name, events, std::string(label), options);
}

}  // namespace tp
