// In-memory save file and preferences store for the tests of other components: the same
// store core as the file-backed stores (reads, defaults, write events "level_save int 2",
// "delete", "kidou int 1", mistyped-read log lines) over a document kept in memory.
#pragma once

#include <memory>

#include "platform/engine/events.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/stored_stores.h"

namespace tp {

class MemorySaveFile final : public StoredSaveFile {
 public:
  explicit MemorySaveFile(EventLog& events)
      : StoredSaveFile(events, std::make_unique<MemoryDocumentStorage>("save.json"), nullptr) {}
};

class MemoryPrefsStore final : public StoredPrefsStore {
 public:
  explicit MemoryPrefsStore(EventLog& events)
      : StoredPrefsStore(events, std::make_unique<MemoryDocumentStorage>("prefs.json"), nullptr) {}

  void save() override {
    StoredPrefsStore::save();
    saved_ = document().table().values();
  }
  // The values as of the last save(), i.e. what a restart would see, and how often save()
  // was called.
  const StoreMap& saved() const { return saved_; }
  int save_count() { return static_cast<MemoryDocumentStorage&>(document().storage()).writes(); }

 private:
  StoreMap saved_;
};

}  // namespace tp
