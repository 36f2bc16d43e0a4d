// In-memory save file and preferences store for the tests of other components: the same
// reads, defaults, write events ("level_save int 2", "delete", "kidou int 1") and
// mistyped-read log lines as the file-backed stores, without touching the disk.
#pragma once

#include <string>

#include "platform/engine/events.h"
#include "platform/stores/save_file.h"
#include "platform/stores/store_values.h"

namespace tp {

class MemorySaveFile final : public SaveFile {
 public:
  explicit MemorySaveFile(EventLog& events) : table_(events, EventKind::Save, "save file") {}

  int get_int(std::string_view key, int fallback) override { return table_.get_int(key, fallback); }
  bool get_bool(std::string_view key, bool fallback) override { return table_.get_bool(key, fallback); }
  Date get_date(std::string_view key, Date fallback) override { return table_.get_date(key, fallback); }
  void set_int(std::string_view key, int value) override {
    table_.set(key, StoreValue(std::in_place_type<int>, value));
  }
  void set_bool(std::string_view key, bool value) override {
    table_.set(key, StoreValue(std::in_place_type<bool>, value));
  }
  void set_date(std::string_view key, Date value) override {
    if (!value.valid()) {
      table_.events().log("save file: " + std::string(key) + " = " + value.to_string() +
                          " is not a real date; not stored");
      return;
    }
    table_.set(key, StoreValue(std::in_place_type<Date>, value));
  }
  void delete_all() override {
    table_.clear();
    table_.events().emit(EventKind::Save, "delete");
  }

  // What the file would hold.
  const StoreMap& values() const { return table_.values(); }
  bool contains(std::string_view key) const { return table_.values().count(key) > 0; }

 private:
  ValueTable table_;
};

class MemoryPrefsStore final : public PrefsStore {
 public:
  explicit MemoryPrefsStore(EventLog& events) : table_(events, EventKind::Prefs, "preferences") {}

  int get_int(std::string_view key, int fallback) override { return table_.get_int(key, fallback); }
  std::string get_string(std::string_view key, std::string_view fallback) override {
    return table_.get_string(key, fallback);
  }
  void set_int(std::string_view key, int value) override {
    table_.set(key, StoreValue(std::in_place_type<int>, value));
  }
  void set_string(std::string_view key, std::string_view value) override {
    table_.set(key, StoreValue(std::in_place_type<std::string>, std::string(value)));
  }
  void save() override {
    saved_ = table_.values();
    ++save_count_;
  }

  // The values as of the last save(), i.e. what a restart would see, and how often save()
  // was called.
  const StoreMap& saved() const { return saved_; }
  int save_count() const { return save_count_; }

 private:
  ValueTable table_;
  StoreMap saved_;
  int save_count_ = 0;
};

}  // namespace tp
