// The save file, the preferences store and the consent answer kept in the browser's
// storage: one stored value per store, holding the whole JSON document of the desktop's
// files (the format is described in platform/stores/json_save_file.cpp), under the same
// store core as the desktop (platform/stores/stored_document.h). The storage itself is
// behind KeyValueStorage: the page's IndexedDB database (local_storage.h) in the browser,
// a map in the tests.
//
// Every write replaces the one value whole, in one transaction: a tab closed or killed in
// the middle keeps the old or the new document, never a mix, so no temporary copy is
// needed (and no version before is kept). A write is reported once the browser says it is
// on the disk. A stored value that does not read back as a document of its store is kept
// aside under "KEY.corrupt-N" (the first N not taken, up to 99) in the same transaction
// that removes it; one that cannot be kept aside, or cannot be read at all, is left in
// place and the store keeps its values in memory, as on the desktop. A tab that does not
// own the storage (the game is open in another tab) reads it but writes nothing.
// Nothing here includes a browser header: the decisions stay where tests reach them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/events.h"
#include "platform/stores/data_folder.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/stored_stores.h"

namespace tp::web {

// A string-to-string storage whose changes each happen whole, answered through `done`
// (at once or later). get() tells a missing value from one that cannot be read.
class KeyValueStorage {
 public:
  using Done = DocumentStorage::Done;
  virtual ~KeyValueStorage() = default;
  virtual StorageResult get(std::string_view key) = 0;
  // On failure the value in place stays as it was.
  virtual void set(std::string_view key, std::string_view value, Done done) = 0;
  virtual void remove(std::string_view key, Done done) = 0;
  // Stores the value of `key` under `to` and removes `key`, both or neither.
  virtual void move(std::string_view key, std::string_view to, Done done) = 0;
};

// The storage keys of the stores.
inline constexpr std::string_view kSaveKey = "trainpuzzle/save.json";
inline constexpr std::string_view kPrefsKey = "trainpuzzle/prefs.json";
inline constexpr std::string_view kConsentKey = "trainpuzzle/consent.json";

// One store's document as the value of `key`.
class BrowserDocumentStorage final : public DocumentStorage {
 public:
  // `storage` must outlive this object; answers that come after it is gone are dropped.
  BrowserDocumentStorage(KeyValueStorage& storage, std::string key, FolderAccess access = FolderAccess::Write)
      : storage_(storage), key_(std::move(key)), writes_(access == FolderAccess::Write) {}

  std::string name() const override { return key_; }
  std::string read_only_reason() const override { return writes_ ? std::string() : "another tab owns the storage"; }
  NoticeKind refused_notice() const override;
  StorageResult read() override { return storage_.get(key_); }
  void write(std::string_view document, Done done) override {
    if (!writes_) return done(StorageResult::failed("another tab owns the storage"));
    storage_.set(key_, document, guard(std::move(done)));
  }
  void remove(Done done) override {
    if (!writes_) return done(StorageResult::failed("another tab owns the storage"));
    storage_.remove(key_, guard(std::move(done)));
  }
  void move_aside(Done done) override;

 private:
  // Answers reach `done` only while this object lives.
  Done guard(Done done) {
    return [alive = std::weak_ptr<bool>(alive_), done = std::move(done)](const StorageResult& r) {
      if (alive.lock()) done(r);
    };
  }

  KeyValueStorage& storage_;
  std::string key_;
  bool writes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class BrowserSaveFile final : public StoredSaveFile {
 public:
  // Loads the stored document; `storage` and `events` must outlive this object.
  BrowserSaveFile(KeyValueStorage& storage, EventLog& events, std::string key = std::string(kSaveKey),
                  FolderAccess access = FolderAccess::Write, PlayerNotices* notices = nullptr)
      : StoredSaveFile(events, std::make_unique<BrowserDocumentStorage>(storage, std::move(key), access), notices) {}
};

class BrowserPrefsStore final : public StoredPrefsStore {
 public:
  BrowserPrefsStore(KeyValueStorage& storage, EventLog& events, std::string key = std::string(kPrefsKey),
                    FolderAccess access = FolderAccess::Write, PlayerNotices* notices = nullptr)
      : StoredPrefsStore(events, std::make_unique<BrowserDocumentStorage>(storage, std::move(key), access), notices) {}
};

}  // namespace tp::web
