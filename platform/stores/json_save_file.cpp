// The save file: typed values under string keys, one JSON file, every write on disk at once.
//
// File format (save.json in the data folder), version 1, UTF-8 JSON, one entry per line:
//   {
//     "format": "trainpuzzle-save",
//     "version": 1,
//     "values": {
//       "cardLock_Flag_save": {"type": "bool", "value": true},
//       "level_save": {"type": "int", "value": 2},
//       "todayNow": {"type": "date", "value": "2017-11-04"}
//     }
//   }
// "type" is "int" (a JSON integer within 32-bit signed), "bool" (true/false) or "date"
// (the text YYYY-MM-DD of a real date, years 0001 to 9999; time of day zero). Keys are kept
// sorted. A reader must reject (and the game moves aside, see load_store_file) a file whose
// "format" or "version" differ or whose entries break these rules. The preferences store
// (prefs.json) uses the same layout with "format": "trainpuzzle-prefs" and the types
// "int" and "string". Beside each file, NAME.tmp holds the version before the last write
// (see atomic_file.h); it is read only when NAME is broken, to recover from a power cut.
// Moved-aside broken files are NAME.corrupt-N.
//
// Each write serialises the whole table (a few hundred bytes) and replaces the file through
// AtomicFile: write save.json.tmp, swap it atomically with save.json. When the call returns
// the new file is in place, so a crash of the process loses nothing; the fsync against power
// cuts runs on a background thread after the burst of writes (Durability::Background,
// reasoning in atomic_file.h).
#include "platform/stores/json_save_file.h"

namespace tp {

JsonSaveFile::JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events)
    : JsonSaveFile(data_dir, events, Options{}) {}

JsonSaveFile::JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events, Options options)
    : events_(events),
      file_(data_dir / options.file_name, events, "save file", {options.durability, options.access, options.notices}),
      table_(events, EventKind::Save, "save file") {
  file_.load(table_, kFormat, {ValueType::Int, ValueType::Bool, ValueType::Date});
}

JsonSaveFile::~JsonSaveFile() = default;  // the file finishes its pending fsyncs

int JsonSaveFile::get_int(std::string_view key, int fallback) { return table_.get_int(key, fallback); }
bool JsonSaveFile::get_bool(std::string_view key, bool fallback) { return table_.get_bool(key, fallback); }
Date JsonSaveFile::get_date(std::string_view key, Date fallback) { return table_.get_date(key, fallback); }

void JsonSaveFile::set_int(std::string_view key, int value) { write(key, StoreValue(std::in_place_type<int>, value)); }
void JsonSaveFile::set_bool(std::string_view key, bool value) {
  write(key, StoreValue(std::in_place_type<bool>, value));
}
void JsonSaveFile::set_date(std::string_view key, Date value) {
  if (!value.valid()) {
    events_.log("save file: " + std::string(key) + " = " + value.to_string() + " is not a real date; not stored");
    return;
  }
  write(key, StoreValue(std::in_place_type<Date>, value));
}

// The write event comes once the file is written, so that an observer sees what is on
// disk; a failed write is an event of its own ("failed KEY TYPE VALUE") besides the log.
// In memory only, the event is the same as the memory store's: the store took the value.
void JsonSaveFile::write(std::string_view key, StoreValue value) {
  std::string text = ValueTable::write_text(key, value);
  table_.store(key, std::move(value));
  const auto result = file_.write(store_to_json(table_.values(), kFormat));
  if (result.written != StoreFile::Written::Failed) {
    events_.emit(EventKind::Save, std::move(text));
    return;
  }
  events_.emit(EventKind::Save, "failed " + text);
  events_.log("save file: writing " + std::string(key) + " failed (" + result.error + "); " + file_.name() +
              " keeps its previous contents and the value stays in memory");
}

void JsonSaveFile::delete_all() {
  table_.clear();
  if (const auto error = file_.remove(); !error.empty()) {
    events_.emit(EventKind::Save, "failed delete");
    events_.log("save file: deleting failed (" + error + "); the values are cleared in memory");
    return;
  }
  events_.emit(EventKind::Save, "delete");
}

void JsonSaveFile::wait_durable() { file_.wait_durable(); }

}  // namespace tp
