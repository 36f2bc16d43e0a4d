// One store's values and the document they are kept in, for every front end: the save
// file, the preferences and the consent answer, on the desktop's files, in the browser's
// storage or in memory (document_storage.h). Here, once: the load at start with what is
// done with a broken, unreadable or newer document, the whole writes, the events that
// report them, and the state in which the store keeps its values in memory only.
//
// A store keeps its values in memory only, and writes nothing, when its storage is read
// only (another copy or tab owns it, the folder cannot be written), when its document is
// there but cannot be read (it stays untouched), when the document comes from a newer
// version of the game (left in place for that version), when a broken document cannot be
// kept aside (left in place), and when its locked folder is gone. Every write event then
// says so: "KEY TYPE VALUE (kept in memory: WHY)". Only contents that were read and do not
// parse are corrupt, and kept aside; the version before the last write (NAME.tmp) takes
// their place when it reads well.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/events.h"
#include "platform/stores/document_storage.h"
#include "platform/stores/store_values.h"

namespace tp {

class PlayerNotices;

struct StoreKind {
  std::string label;   // starts every log line: "save file", "preferences", "consent file"
  std::string format;  // the document's "format"
  std::vector<ValueType> allowed;
  EventKind events;  // the kind of its write events
};

class StoredDocument {
 public:
  // `events` and `notices` (when given) must outlive this object.
  StoredDocument(EventLog& events, std::unique_ptr<DocumentStorage> storage, PlayerNotices* notices, StoreKind kind);
  StoredDocument(const StoredDocument&) = delete;
  StoredDocument& operator=(const StoredDocument&) = delete;

  // Reads the stored document into the table (see the top of this file).
  void load();

  ValueTable& table() { return table_; }
  const ValueTable& table() const { return table_; }

  // Stores the whole table. `event` ("level_save int 2", or "" for none) is emitted once
  // the document is stored, as "failed EVENT" when it could not be (one log line naming
  // `what`, and the player's notice the first time), or with "(kept in memory: WHY)".
  void write(std::string event, std::string_view what);
  // Deletes the stored document; the events "delete" / "failed delete".
  void remove();
  // Keeps the stored document aside (a well-formed one the owner finds unusable), when this
  // run may write; the log line is `why` and what became of it.
  void discard(const std::string& why, std::string_view then);

  bool in_memory_only() const { return !memory_reason_.empty(); }
  const std::string& memory_reason() const { return memory_reason_; }
  const std::string& label() const { return kind_.label; }
  DocumentStorage& storage() { return *storage_; }
  void wait_durable();

 private:
  void log(const std::string& line) { events_.log(kind_.label + ": " + line); }
  void report_notices();
  void keep_in_memory(std::string reason, NoticeKind notice, std::string detail);
  void broken(const std::string& why);
  void issue_write();
  void finish_write(const StorageResult& result, const std::vector<std::string>& events, const std::string& what);

  EventLog& events_;
  std::unique_ptr<DocumentStorage> storage_;
  PlayerNotices* notices_;
  StoreKind kind_;
  ValueTable table_;
  std::string memory_reason_;
  bool told_failure_ = false;
  // While a broken document is being kept aside (a browser answers later), writes wait:
  // should keeping it aside fail, nothing may be written over it.
  bool waiting_ = false;
  std::vector<std::string> held_events_;
  std::string held_what_;
  bool held_ = false;
};

}  // namespace tp
