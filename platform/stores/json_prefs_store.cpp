// The preferences store: values in memory, stored on save() (format: json_save_file.cpp).
#include "platform/stores/json_prefs_store.h"

namespace tp {

JsonPrefsStore::JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events)
    : JsonPrefsStore(data_dir, events, Options{}) {}

JsonPrefsStore::JsonPrefsStore(const std::filesystem::path& data_dir, EventLog& events,
                               Options options)
    : events_(events),
      syncer_(options.durability == Durability::Background ? std::make_unique<BackgroundSyncer>()
                                                          : nullptr),
      file_(data_dir / options.file_name, options.durability, syncer_.get()),
      table_(events, EventKind::Prefs, "preferences") {
  ensure_data_dir(data_dir, events_, table_.label());
  load_store_file(file_, table_, kFormat, {ValueType::Int, ValueType::String});
}

JsonPrefsStore::~JsonPrefsStore() { wait_durable(); }

int JsonPrefsStore::get_int(std::string_view key, int fallback) {
  return table_.get_int(key, fallback);
}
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
  report_sync_errors();
  const auto error = file_.write(store_to_json(table_.values(), kFormat));
  for (auto& notice : file_.take_notices()) events_.log("preferences: " + notice);
  if (!error.empty())
    events_.log("preferences: saving failed (" + error + "); " + file_.name() +
                " keeps its previous contents and the values stay in memory");
}

void JsonPrefsStore::wait_durable() {
  if (syncer_) syncer_->drain();
  report_sync_errors();
}

void JsonPrefsStore::report_sync_errors() {
  if (!syncer_) return;
  for (auto& e : syncer_->take_errors()) events_.log("preferences: " + e);
}

}  // namespace tp
