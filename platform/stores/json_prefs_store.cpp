// The preferences store in prefs.json (format: json_save_file.cpp).
#include "platform/stores/json_prefs_store.h"

namespace tp {

// Loads the preferences once, in the constructor, into a table that the getters and setters then
// work on without touching the file. save() turns the whole table into one document and replaces
// the file with it. Values set after the last save() are lost when the store is destroyed.
JsonPrefsStore::JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events)
    : JsonPrefsStore(data_dir, events, Options{}) {}

JsonPrefsStore::JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events, Options options)
    : StoredPrefsStore(events,
                       file_document_storage(data_dir, options.file_name,
                                             {options.durability, options.access, options.notices, options.folder}),
                       options.notices),
      path_(data_dir / options.file_name) {}

}  // namespace tp
