// The typed key-value table shared by the file-backed stores and the in-memory ones: the
// typed reads with their defaults, the write events, the log line of a mistyped read, and
// the JSON form of the table (the format is documented in json_save_file.cpp).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/events.h"
#include "platform/system/date.h"

namespace tp {

enum class ValueType { Int, Bool, Date, String };  // the order of StoreValue's alternatives
using StoreValue = std::variant<int, bool, Date, std::string>;
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

std::string_view value_type_name(ValueType type);
ValueType value_type_of(const StoreValue& value);
// "2", "true", "2017-11-04", or the string itself.
std::string value_text(const StoreValue& value);

class ValueTable {
 public:
  // `write_kind` is the event kind of a write (Save or Prefs); `label` starts every log
  // line ("save file", "preferences").
  ValueTable(EventLog& events, EventKind write_kind, std::string label)
      : events_(events), write_kind_(write_kind), label_(std::move(label)) {}

  int get_int(std::string_view key, int fallback) { return get<int>(key, fallback); }
  bool get_bool(std::string_view key, bool fallback) { return get<bool>(key, fallback); }
  Date get_date(std::string_view key, Date fallback) { return get<Date>(key, fallback); }
  std::string get_string(std::string_view key, std::string_view fallback) {
    return get<std::string>(key, std::string(fallback));
  }

  // Stores the value and emits the write event "KEY TYPE VALUE" (e.g. "level_save int 2").
  void set(std::string_view key, StoreValue value);
  // Stores the value without an event: for a store that reports once the file is written.
  void store(std::string_view key, StoreValue value);
  // "KEY TYPE VALUE", the text of a write event.
  static std::string write_text(std::string_view key, const StoreValue& value);
  EventKind write_kind() const { return write_kind_; }
  void clear() { values_.clear(); }
  const StoreMap& values() const { return values_; }
  void replace(StoreMap values) { values_ = std::move(values); }

  EventLog& events() { return events_; }
  const std::string& label() const { return label_; }

 private:
  template <class T>
  T get(std::string_view key, T fallback) {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    log_mistyped(key, it->second, StoreValue(std::in_place_type<T>, fallback));
    return fallback;
  }
  void log_mistyped(std::string_view key, const StoreValue& stored, const StoreValue& fallback);

  EventLog& events_;
  EventKind write_kind_;
  std::string label_;
  StoreMap values_;
};

// The JSON document {"format": FORMAT, "version": 1, "values": {KEY: {"type", "value"}}}.
constexpr int kStoreFormatVersion = 1;
std::string store_to_json(const StoreMap& values, std::string_view format);
// Parses and checks a whole document. Corrupt: unreadable as a document of `format`
// (syntax, a name given twice, format, version, a value that does not fit its type): the
// stores keep it aside. Newer: a well-formed document from a newer version of the game
// (a higher version, a value type not stored here, an int beyond 32 bits): the stores
// leave it in place and write nothing over it.
enum class DocumentFault { None, Corrupt, Newer };
struct ParsedStore {
  std::optional<StoreMap> values;  // when None
  DocumentFault fault = DocumentFault::None;
  std::string why;  // otherwise
};
ParsedStore parse_store(std::string_view text, std::string_view format, const std::vector<ValueType>& allowed);
// The values, or nothing with the reason (either fault).
std::optional<StoreMap> store_from_json(std::string_view text, std::string_view format,
                                        std::initializer_list<ValueType> allowed, std::string* why);

}  // namespace tp
