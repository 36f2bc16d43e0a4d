// The preferences store: values in memory, stored on save() (format: json_save_file.cpp).
#include "platform/stores/json_prefs_store.h"

namespace tp {

// Loads the preferences once, in the constructor, into a table that the getters and setters then
// work on without touching the file. save() turns the whole table into one document and replaces
// the file with it. Values set after the last save() are lost when the store is destroyed.
JsonPrefsStore::JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events)
    : JsonPrefsStore(data_dir, events, Options{}) {}

JsonPrefsStore::JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events, Options options)
    : events_(events),
      file_(data_dir / options.file_name, events, "preferences", {options.durability, options.access, options.notices}),
      table_(events, EventKind::Prefs, "preferences") {
  // The list names the two types the setters store; a setter for another type needs its type added
  // here too.
  file_.load(table_, kFormat, {ValueType::Int, ValueType::String});
}

JsonPrefsStore::~JsonPrefsStore() = default;  // the file finishes its pending fsyncs

int JsonPrefsStore::get_int(std::string_view key, int fallback) { return table_.get_int(key, fallback); }
std::string JsonPrefsStore::get_string(std::string_view key, std::string_view fallback) {
  return table_.get_string(key, fallback);
}
void JsonPrefsStore::set_int(std::string_view key, int value) {
  table_.set(key, StoreValue(std::in_place_type<int>, value));
}
void JsonPrefsStore::set_string(std::string_view key, std::string_view value) {
  table_.set(key, StoreValue(std::in_place_type<std::string>, std::string(value)));
}

void JsonPrefsStore::save() {
  const auto result = file_.write(store_to_json(table_.values(), kFormat));
  // A failure is only logged: the table is unchanged, so a later save() writes the same values
  // again.
  if (result.written == StoreFile::Written::Failed)
    events_.log("preferences: saving failed (" + result.error + "); " + file_.name() +
                " keeps its previous contents and the values stay in memory");
}

}  // namespace tp
