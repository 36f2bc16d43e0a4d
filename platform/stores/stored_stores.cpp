// The save file's and the preferences' typed writes over their document.
#include "platform/stores/stored_stores.h"

namespace tp {

StoredSaveFile::StoredSaveFile(EventLog& events, std::unique_ptr<DocumentStorage> storage, PlayerNotices* notices)
    : doc_(events, std::move(storage), notices,
           StoreKind{"save file", kSaveFormat, {ValueType::Int, ValueType::Bool, ValueType::Date}, EventKind::Save}) {
  doc_.load();
}

void StoredSaveFile::set_int(std::string_view key, int value) {
  write(key, StoreValue(std::in_place_type<int>, value));
}
void StoredSaveFile::set_bool(std::string_view key, bool value) {
  write(key, StoreValue(std::in_place_type<bool>, value));
}
void StoredSaveFile::set_date(std::string_view key, Date value) {
  if (!value.valid()) {
    doc_.table().events().log("save file: " + std::string(key) + " = " + value.to_string() +
                              " is not a real date; not stored");
    return;
  }
  write(key, StoreValue(std::in_place_type<Date>, value));
}

// The write event comes once the document is stored, so that an observer sees what is
// kept; a failed write is an event of its own ("failed KEY TYPE VALUE") besides the log.
void StoredSaveFile::write(std::string_view key, StoreValue value) {
  std::string text = ValueTable::write_text(key, value);
  doc_.table().store(key, std::move(value));
  doc_.write(std::move(text), key);
}

void StoredSaveFile::delete_all() {
  doc_.table().clear();
  doc_.remove();
}

StoredPrefsStore::StoredPrefsStore(EventLog& events, std::unique_ptr<DocumentStorage> storage, PlayerNotices* notices)
    : doc_(events, std::move(storage), notices,
           StoreKind{"preferences", kPrefsFormat, {ValueType::Int, ValueType::String}, EventKind::Prefs}) {
  doc_.load();
}

// The preferences report each value as it is set; save() stores them all.
void StoredPrefsStore::set_int(std::string_view key, int value) {
  doc_.table().set(key, StoreValue(std::in_place_type<int>, value));
}
void StoredPrefsStore::set_string(std::string_view key, std::string_view value) {
  doc_.table().set(key, StoreValue(std::in_place_type<std::string>, std::string(value)));
}

}  // namespace tp
