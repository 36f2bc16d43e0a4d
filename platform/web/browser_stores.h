// The save file, the preferences store and the consent answer kept in the browser's
// storage: one stored value per store, holding the whole JSON document of the desktop's files (the format
// is described in platform/stores/json_save_file.cpp). The storage itself is behind
// KeyValueStorage: the page's localStorage in the browser, a map in the tests.
//
// Every write replaces the one value whole. A single setItem is atomic in every
// browser: a tab closed or killed in the middle of a write keeps the old or the new
// document, never a mix, so no temporary copy is needed. A stored value that does not
// read back as a document of its store is kept aside under "KEY.corrupt-N" (the first
// N not taken) and the store starts empty, with one log line, as on the desktop.
// A tab that does not own the storage (the game is open in another tab) reads it but
// writes nothing, not even a broken value kept aside: its stores keep their values in
// memory, as a second copy of the desktop game does (see data_folder.h).
// Nothing here includes a browser header: the decisions stay where tests reach them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/events.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/save_file.h"
#include "platform/stores/store_values.h"

namespace tp::web {

// A string-to-string storage whose set() replaces a value atomically.
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  virtual std::optional<std::string> get(std::string_view key) = 0;
  // Empty on success, otherwise why it failed (quota, storage switched off); on failure
  // the value in place stays as it was.
  virtual std::string set(std::string_view key, std::string_view value) = 0;
  virtual std::string remove(std::string_view key) = 0;
};

// The storage keys of the stores.
inline constexpr std::string_view kSaveKey = "trainpuzzle/save.json";
inline constexpr std::string_view kPrefsKey = "trainpuzzle/prefs.json";
inline constexpr std::string_view kConsentKey = "trainpuzzle/consent.json";

class BrowserSaveFile final : public SaveFile {
 public:
  // Loads the stored document; `storage` and `events` must outlive this object.
  BrowserSaveFile(KeyValueStorage& storage, EventLog& events, std::string key = std::string(kSaveKey),
                  FolderAccess access = FolderAccess::Write);

  int get_int(std::string_view key, int fallback) override { return table_.get_int(key, fallback); }
  bool get_bool(std::string_view key, bool fallback) override { return table_.get_bool(key, fallback); }
  Date get_date(std::string_view key, Date fallback) override { return table_.get_date(key, fallback); }
  void set_int(std::string_view key, int value) override;
  void set_bool(std::string_view key, bool value) override;
  // A date that is not a real date in the years 1 to 9999 is not stored (one log line).
  void set_date(std::string_view key, Date value) override;
  void delete_all() override;

 private:
  void write(std::string_view key, StoreValue value);

  KeyValueStorage& storage_;
  std::string key_;
  bool writes_;
  ValueTable table_;
};

class BrowserPrefsStore final : public PrefsStore {
 public:
  BrowserPrefsStore(KeyValueStorage& storage, EventLog& events, std::string key = std::string(kPrefsKey),
                    FolderAccess access = FolderAccess::Write);

  int get_int(std::string_view key, int fallback) override { return table_.get_int(key, fallback); }
  std::string get_string(std::string_view key, std::string_view fallback) override {
    return table_.get_string(key, fallback);
  }
  void set_int(std::string_view key, int value) override;
  void set_string(std::string_view key, std::string_view value) override;
  void save() override;

 private:
  KeyValueStorage& storage_;
  std::string key_;
  bool writes_;
  ValueTable table_;
};

// One store's document as the value of `key`: the consent service keeps its answer here.
class BrowserDocumentStorage final : public DocumentStorage {
 public:
  // `storage` must outlive this object.
  BrowserDocumentStorage(KeyValueStorage& storage, std::string key, FolderAccess access = FolderAccess::Write)
      : storage_(storage), key_(std::move(key)), writes_(access == FolderAccess::Write) {}

  std::string name() const override { return key_; }
  void load(ValueTable& table, std::string_view format, std::initializer_list<ValueType> allowed) override;
  std::string write(std::string_view document) override {
    return writes_ ? storage_.set(key_, document) : std::string();
  }
  std::optional<std::string> move_aside(std::string* error) override;

 private:
  KeyValueStorage& storage_;
  std::string key_;
  bool writes_;
};

}  // namespace tp::web
