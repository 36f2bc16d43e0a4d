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
// A name given twice in one object makes the document corrupt (kept aside like a torn
// one): the game never writes one, so which of the two holds the truth cannot be told.
// A document of a higher version, with a type this version does not store, or an int
// beyond 32 bits comes from a newer version of the game: it is left in place.
//
// Each write serialises the whole table (a few hundred bytes) and replaces the file through
// AtomicFile: write save.json.tmp, swap it atomically with save.json. When the call returns
// the new file is in place, so a crash of the process loses nothing; power cuts are
// handled as Durability::Background says (reasoning in atomic_file.h).
#include "platform/stores/json_save_file.h"

namespace tp {

JsonSaveFile::JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events)
    : JsonSaveFile(data_dir, events, Options{}) {}

JsonSaveFile::JsonSaveFile(const std::filesystem::path& data_dir, EventLog& events, Options options)
    : StoredSaveFile(events,
                     file_document_storage(data_dir, options.file_name,
                                           {options.durability, options.access, options.notices, options.folder}),
                     options.notices),
      path_(data_dir / options.file_name) {}

}  // namespace tp
