// Where a small store keeps its one JSON document (the layout of json_save_file.cpp):
// a file beside the save file on the desktop, a localStorage value in the browser. The
// store reads it once at start, replaces it whole on every write, and moves a value aside
// that it finds well formed but unusable.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/stores/store_file.h"
#include "platform/stores/store_values.h"

namespace tp {

class DocumentStorage {
 public:
  virtual ~DocumentStorage() = default;
  // The name the log lines use: the file's name, or the storage key.
  virtual std::string name() const = 0;
  // Reads the stored document into `table`. Nothing stored leaves it as it is; a value
  // that does not read as a document of `format` is moved aside as NAME.corrupt-N with
  // one log line, and the table starts empty.
  virtual void load(ValueTable& table, std::string_view format, std::initializer_list<ValueType> allowed) = 0;
  // Replaces the stored document whole and atomically. Empty on success (or when the
  // storage keeps it in memory only), otherwise why it failed; the stored document then
  // stays as it was.
  virtual std::string write(std::string_view document) = 0;
  // Moves the stored value aside as NAME.corrupt-N (an earlier one is never overwritten).
  // Its new name, or nothing with `error`.
  virtual std::optional<std::string> move_aside(std::string* error) = 0;
};

// The document as the file `name` in `dir` (StoreFile: memory only when the folder
// cannot be made or written, or the file cannot be read; log lines start with `label`).
std::unique_ptr<DocumentStorage> file_document_storage(const std::filesystem::path& dir, std::string_view name,
                                                       EventLog& events, std::string_view label,
                                                       StoreFileOptions options);

}  // namespace tp
