// The stores and a store's document over a key-value storage: load with the corrupt
// value kept aside, whole writes.
#include "platform/web/browser_stores.h"

#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"

namespace tp::web {

namespace {

// A corrupt value is copied to the first free "KEY.corrupt-N" before the key is cleared,
// so an earlier one is never overwritten. Gives up after 99 (then the value is dropped).
std::optional<std::string> keep_aside(KeyValueStorage& storage, const std::string& key, const std::string& value,
                                      std::string* error) {
  // Takes the first unused number from 1 to 99: with ".corrupt-1" and ".corrupt-2" present, the
  // value goes to ".corrupt-3".
  for (int n = 1; n < 100; ++n) {
    const std::string aside = key + ".corrupt-" + std::to_string(n);
    if (storage.get(aside)) continue;
    // The copy is written before the key is removed, so a failed write returns with the original
    // still under its key.
    if (auto e = storage.set(aside, value); !e.empty()) {
      *error = e;
      return std::nullopt;
    }
    storage.remove(key);
    return aside;
  }
  *error = "too many values already kept aside";
  return std::nullopt;
}

// Fills the table only from a value that parses as a whole; a missing or unreadable one leaves the
// table as it was. A missing key is the normal first start and logs nothing.
void load(KeyValueStorage& storage, const std::string& key, ValueTable& table, std::string_view format,
          std::initializer_list<ValueType> allowed, bool may_write) {
  const auto stored = storage.get(key);
  if (!stored) return;
  std::string why;
  if (auto values = store_from_json(*stored, format, allowed, &why)) {
    table.replace(std::move(*values));
    return;
  }
  // Keeping aside both writes and removes keys, so without write access this has to return before
  // it.
  if (!may_write) {
    table.events().log(
        table.label() + ": " + key + " is unreadable (" + why +
        "); left in place (the tab that owns the storage keeps it aside); starting from defaults in memory only");
    return;
  }
  std::string error;
  if (const auto aside = keep_aside(storage, key, *stored, &error))
    table.events().log(table.label() + ": " + key + " is unreadable (" + why + "); kept aside as " + *aside +
                       "; starting from defaults");
  else
    table.events().log(table.label() + ": " + key + " is unreadable (" + why + ") and could not be kept aside (" +
                       error + "); starting from defaults");
}

}  // namespace

BrowserSaveFile::BrowserSaveFile(KeyValueStorage& storage, EventLog& events, std::string key, FolderAccess access)
    : storage_(storage),
      key_(std::move(key)),
      writes_(access == FolderAccess::Write),
      table_(events, EventKind::Save, "save file") {
  // Reads key_, not key, which the initialiser list has already moved from. The listed types are
  // the ones this store's setters write.
  load(storage_, key_, table_, JsonSaveFile::kFormat, {ValueType::Int, ValueType::Bool, ValueType::Date}, writes_);
}

void BrowserSaveFile::set_int(std::string_view key, int value) {
  // Naming the alternative settles the stored type here, leaving no room for a conversion between
  // int and bool to pick another.
  write(key, StoreValue(std::in_place_type<int>, value));
}
void BrowserSaveFile::set_bool(std::string_view key, bool value) {
  write(key, StoreValue(std::in_place_type<bool>, value));
}
void BrowserSaveFile::set_date(std::string_view key, Date value) {
  // Checked before the table is touched, so a refused date leaves the earlier value in place both
  // in memory and in storage.
  if (!value.valid()) {
    table_.events().log("save file: " + std::string(key) + " = " + value.to_string() +
                        " is not a real date; not stored");
    return;
  }
  write(key, StoreValue(std::in_place_type<Date>, value));
}

// Every set rewrites the whole document under the one key. The table changes first because the
// JSON is made from it; the other way round, storage would lag one value behind.
void BrowserSaveFile::write(std::string_view key, StoreValue value) {
  table_.set(key, std::move(value));
  if (!writes_) return;
  if (const auto error = storage_.set(key_, store_to_json(table_.values(), JsonSaveFile::kFormat)); !error.empty())
    table_.events().log("save file: writing " + std::string(key) + " failed (" + error + "); " + key_ +
                        " keeps its previous contents and the value stays in memory");
}

// Removes the key instead of storing an empty document, so the next load takes the path of a
// missing key. Without write access only the memory is cleared.
void BrowserSaveFile::delete_all() {
  table_.clear();
  table_.events().emit(EventKind::Save, "delete");
  if (!writes_) return;
  if (const auto error = storage_.remove(key_); !error.empty())
    table_.events().log("save file: deleting failed (" + error + "); the values are cleared in memory");
}

BrowserPrefsStore::BrowserPrefsStore(KeyValueStorage& storage, EventLog& events, std::string key, FolderAccess access)
    : storage_(storage),
      key_(std::move(key)),
      writes_(access == FolderAccess::Write),
      table_(events, EventKind::Prefs, "preferences") {
  load(storage_, key_, table_, JsonPrefsStore::kFormat, {ValueType::Int, ValueType::String}, writes_);
}

// Changes the table only; unlike the save file's setters, nothing reaches storage until save() is
// called.
void BrowserPrefsStore::set_int(std::string_view key, int value) {
  table_.set(key, StoreValue(std::in_place_type<int>, value));
}
void BrowserPrefsStore::set_string(std::string_view key, std::string_view value) {
  table_.set(key, StoreValue(std::in_place_type<std::string>, std::string(value)));
}

// Writes all values as one document, so several sets cost a single write. Without write access it
// returns silently and the values last as long as this object.
void BrowserPrefsStore::save() {
  if (!writes_) return;
  if (const auto error = storage_.set(key_, store_to_json(table_.values(), JsonPrefsStore::kFormat)); !error.empty())
    table_.events().log("preferences: saving failed (" + error + "); " + key_ +
                        " keeps its previous contents and the values stay in memory");
}

void BrowserDocumentStorage::load(ValueTable& table, std::string_view format,
                                  std::initializer_list<ValueType> allowed) {
  // The qualified name is needed: inside this member, a plain load would find the member itself
  // and hide the helper above.
  tp::web::load(storage_, key_, table, format, allowed, writes_);
}

// On success the key is cleared and the name of the copy returned; on nullopt, *error holds the
// reason, so error must not be null.
std::optional<std::string> BrowserDocumentStorage::move_aside(std::string* error) {
  if (!writes_) {
    *error = "another tab owns the storage";
    return std::nullopt;
  }
  const auto stored = storage_.get(key_);
  if (!stored) {
    *error = "nothing is stored";
    return std::nullopt;
  }
  return keep_aside(storage_, key_, *stored, error);
}

}  // namespace tp::web
