// The save file and the preferences store over one StoredDocument each: the same reads,
// defaults, writes and events whatever keeps the document (a file, the browser's
// storage, memory). The front ends only choose the storage (json_save_file.h,
// memory_stores.h, platform/web/browser_stores.h).
#pragma once

#include <memory>
#include <string>

#include "platform/stores/save_file.h"
#include "platform/stores/stored_document.h"

namespace tp {

inline constexpr const char* kSaveFormat = "trainpuzzle-save";
inline constexpr const char* kPrefsFormat = "trainpuzzle-prefs";

class StoredSaveFile : public SaveFile {
 public:
  // Loads the document; `events` (and `notices`, when given) must outlive this object.
  StoredSaveFile(EventLog& events, std::unique_ptr<DocumentStorage> storage, PlayerNotices* notices);

  int get_int(std::string_view key, int fallback) override { return doc_.table().get_int(key, fallback); }
  bool get_bool(std::string_view key, bool fallback) override { return doc_.table().get_bool(key, fallback); }
  Date get_date(std::string_view key, Date fallback) override { return doc_.table().get_date(key, fallback); }
  void set_int(std::string_view key, int value) override;
  void set_bool(std::string_view key, bool value) override;
  // A date that is not a real date in the years 1 to 9999 is not stored (one log line).
  void set_date(std::string_view key, Date value) override;
  void delete_all() override;

  // True when nothing is written (see stored_document.h).
  bool in_memory_only() const { return doc_.in_memory_only(); }
  // Waits for the background flushes made so far (tests, benchmarks).
  void wait_durable() { doc_.wait_durable(); }
  // The values as the store holds them.
  const StoreMap& values() const { return doc_.table().values(); }
  bool contains(std::string_view key) const { return values().count(key) > 0; }

 protected:
  StoredDocument& document() { return doc_; }

 private:
  void write(std::string_view key, StoreValue value);
  StoredDocument doc_;
};

class StoredPrefsStore : public PrefsStore {
 public:
  StoredPrefsStore(EventLog& events, std::unique_ptr<DocumentStorage> storage, PlayerNotices* notices);

  int get_int(std::string_view key, int fallback) override { return doc_.table().get_int(key, fallback); }
  std::string get_string(std::string_view key, std::string_view fallback) override {
    return doc_.table().get_string(key, fallback);
  }
  void set_int(std::string_view key, int value) override;
  void set_string(std::string_view key, std::string_view value) override;
  void save() override { doc_.write({}, "the preferences"); }

  bool in_memory_only() const { return doc_.in_memory_only(); }
  void wait_durable() { doc_.wait_durable(); }

 protected:
  StoredDocument& document() { return doc_; }

 private:
  StoredDocument doc_;
};

}  // namespace tp
