// The shared table of the stores and its JSON form.
#include "platform/stores/store_values.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/stores/atomic_file.h"

namespace tp {

// These names are stored in the file and compared again by store_from_json, besides appearing in
// events and log lines. Changing one makes existing files with that type fail to load.
std::string_view value_type_name(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Bool: return "bool";
    case ValueType::Date: return "date";
    case ValueType::String: return "string";
  }
  return "?";
}

// The cast needs the alternatives of StoreValue and the enumerators of ValueType to stand in the
// same order. Reordering only one of them would label values with the wrong type.
ValueType value_type_of(const StoreValue& value) { return static_cast<ValueType>(value.index()); }

std::string value_text(const StoreValue& value) {
  // int and bool have exact overloads of their own, so a flag reads "true" and not "1".
  struct Visitor {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const Date& v) const { return v.to_string(); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

// Gives the event text KEY TYPE VALUE, such as "level_save int 2". JsonSaveFile calls this and
// store() separately instead of set(), since its event has to wait for the outcome of the file
// write.
std::string ValueTable::write_text(std::string_view key, const StoreValue& value) {
  std::string text(key);
  text += ' ';
  text += value_type_name(value_type_of(value));
  text += ' ';
  text += value_text(value);
  return text;
}

// Changes the table without emitting anything. Looking the key up first means that a string is
// built only for a new key; an overwrite keeps the entry and its key.
void ValueTable::store(std::string_view key, StoreValue value) {
  if (auto it = values_.find(key); it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

void ValueTable::set(std::string_view key, StoreValue value) {
  // The text is made first because the value is moved away on the next line. The event follows the
  // store, so an observer that reads the table on hearing it finds the new value.
  std::string text = write_text(key, value);
  store(key, std::move(value));
  events_.emit(write_kind_, std::move(text));
}

// The fallback carries the type the caller asked for. A bool read of an int entry with default
// false logs "level_save holds an int, not a bool; read as the default false".
void ValueTable::log_mistyped(std::string_view key, const StoreValue& stored, const StoreValue& fallback) {
  auto with_article = [](const StoreValue& v) {
    const ValueType t = value_type_of(v);
    return std::string(t == ValueType::Int ? "an " : "a ") + std::string(value_type_name(t));
  };
  events_.log(label_ + ": " + std::string(key) + " holds " + with_article(stored) + ", not " + with_article(fallback) +
              "; read as the default " + value_text(fallback));
}

// ---------------------------------------------------------------------------------------
namespace {

// Appends `text` as a JSON string. Bytes that are not valid UTF-8 (only possible in keys
// or strings a caller made up) become U+FFFD, so that the file always parses again.
void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Each pass consumes a plain run, one ASCII character to escape or one multi-byte sequence (or a
  // single bad byte), so i moves forward every time and the loop ends.
  for (std::size_t i = 0; i < text.size();) {
    // Plain characters are copied in runs.
    std::size_t run = i;
    while (run < text.size()) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++run;
    }
    if (run > i) {
      out.append(text.data() + i, run - i);
      i = run;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // A multi-byte sequence: check its length, continuation bytes and range.
    const std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    bool ok = len != 0 && c <= 0xF4 && i + len <= text.size();
    // The mask keeps the payload bits of the lead byte, and each continuation byte adds six more.
    // For E2 82 AC, length 3 gives the mask 0x0F and the value 2, then 0x82, then 0x20AC.
    std::uint32_t cp = ok ? c & (0xFF >> (len + 1)) : 0;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Well-formed bytes can still be invalid: E0 80 AF decodes to 0x2F, which belongs in one byte,
    // and surrogates and values above 0x10FFFF are not characters.
    ok = ok && !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
         !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Only the bad byte is skipped, so what follows is judged afresh. E2 followed by "A" becomes
      // U+FFFD and then "A", while a sequence cut off after E2 82 becomes two U+FFFD.
      ++i;
    }
  }
  out += '"';
}

}  // namespace

std::string store_to_json(const StoreMap& values, std::string_view format) {
  // Written by hand (one entry per line) rather than through nlohmann::json: this runs on
  // every save-file write, and the hand-made form is several times faster.
  std::string out;
  // An estimate that saves reallocations, not a limit: three entries reserve 288 bytes, and longer
  // keys or strings simply make the text grow.
  out.reserve(96 + values.size() * 64);
  out += "{\n  \"format\": ";
  append_json_string(out, format);
  out += ",\n  \"version\": ";
  out += std::to_string(kStoreFormatVersion);
  out += ",\n  \"values\": {";
  bool first = true;
  for (const auto& [key, value] : values) {
    // The comma goes before every entry but the first, since JSON allows none after the last.
    out += first ? "\n    " : ",\n    ";
    first = false;
    append_json_string(out, key);
    out += ": {\"type\": \"";
    out += value_type_name(value_type_of(value));
    out += "\", \"value\": ";
    // Ints and bools are written bare and the other two as JSON strings. store_from_json checks
    // for exactly these JSON types, so both sides must change together.
    switch (value_type_of(value)) {
      case ValueType::Int: out += std::to_string(std::get<int>(value)); break;
      case ValueType::Bool: out += std::get<bool>(value) ? "true" : "false"; break;
      case ValueType::Date: append_json_string(out, std::get<Date>(value).to_string()); break;
      case ValueType::String: append_json_string(out, std::get<std::string>(value)); break;
    }
    out += '}';
  }
  // Without entries, first is still true and the brace closes on the same line, giving "values":
  // {}.
  out += first ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

// All or nothing: one bad entry rejects the whole document, and the map is returned only after the
// last entry has passed. The reason goes to why, which may be null, and is written only on
// failure.
std::optional<StoreMap> store_from_json(std::string_view text, std::string_view format,
                                        std::initializer_list<ValueType> allowed, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<StoreMap> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // The parser takes a NUL byte for the end of the input, so a document followed by
  // "\0garbage" would pass; JSON text never holds one.
  if (text.find('\0') != std::string_view::npos) return fail("not valid JSON (a NUL byte)");
  // The last argument turns exceptions off, so malformed text comes back as a discarded value. The
  // code below likewise checks each JSON type before get(), which would throw on a mismatch.
  const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return fail(text.empty() ? "empty file" : "not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  const auto f = doc.find("format");
  if (f == doc.end() || !f->is_string() || f->get<std::string>() != format)
    return fail("format is not \"" + std::string(format) + "\"");
  const auto v = doc.find("version");
  if (v == doc.end() || !v->is_number_integer()) return fail("no version number");
  if (v->get<std::int64_t>() != kStoreFormatVersion) return fail("unknown version " + v->dump());
  const auto vals = doc.find("values");
  if (vals == doc.end() || !vals->is_object()) return fail("no \"values\" object");

  StoreMap out;
  for (const auto& [key, entry] : vals->items()) {
    if (!entry.is_object()) return fail("entry " + key + " is not an object");
    const auto t = entry.find("type");
    const auto value = entry.find("value");
    if (t == entry.end() || !t->is_string() || value == entry.end())
      return fail("entry " + key + " lacks its type or value");
    const std::string type = t->get<std::string>();
    // The type must be one this store allows, not merely one that ValueType has: "string" is
    // refused in the save file, which passes only Int, Bool and Date.
    const auto known =
        std::find_if(allowed.begin(), allowed.end(), [&](ValueType a) { return value_type_name(a) == type; });
    if (known == allowed.end()) return fail("entry " + key + " has the unknown type " + type);
    switch (*known) {
      case ValueType::Int: {
        if (!value->is_number_integer()) return fail("entry " + key + " is not an int");
        // The parser keeps non-negative integers as unsigned, and these need their own comparison:
        // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass.
        // 2147483647 fits and 2147483648 does not; the lowest accepted value is -2147483648.
        const bool fits =
            value->is_number_unsigned()
                ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return fail("entry " + key + " does not fit a 32-bit int");
        out.emplace(key, StoreValue(std::in_place_type<int>, value->get<int>()));
        break;
      }
      case ValueType::Bool:
        if (!value->is_boolean()) return fail("entry " + key + " is not a bool");
        out.emplace(key, StoreValue(std::in_place_type<bool>, value->get<bool>()));
        break;
      case ValueType::Date: {
        // A value that is not a string and a text that Date::parse refuses both end as an empty
        // optional, so one check covers them.
        const auto date = value->is_string() ? Date::parse(value->get<std::string>()) : std::nullopt;
        if (!date) return fail("entry " + key + " is not a date");
        out.emplace(key, StoreValue(std::in_place_type<Date>, *date));
        break;
      }
      case ValueType::String:
        if (!value->is_string()) return fail("entry " + key + " is not a string");
        out.emplace(key, StoreValue(std::in_place_type<std::string>, value->get<std::string>()));
        break;
    }
  }
  return out;
}

// The table is replaced only by a document that parsed completely; in the other cases it keeps
// what it held. Reset covers both a start from defaults and a recovery from the previous version,
// and the log line tells which it was.
LoadOutcome load_store_file(AtomicFile& file, ValueTable& table, std::string_view format,
                            std::initializer_list<ValueType> allowed, bool may_write) {
  const auto parse = [&](const AtomicFile::ReadResult& read, std::string* why) {
    std::optional<StoreMap> values;
    if (read.status == AtomicFile::ReadResult::Status::Ok)
      values = store_from_json(read.contents, format, allowed, why);
    return values;
  };
  const auto read = file.read();
  if (read.status == AtomicFile::ReadResult::Status::Missing) return LoadOutcome::Missing;
  // This case comes before any parsing or moving, because the contents are unknown.
  // StoreFile::load answers the Unreadable outcome by turning writes off, which it does not do for
  // Reset.
  if (read.status == AtomicFile::ReadResult::Status::Unreadable) {
    table.events().log(
        table.label() + ": " + read.error +
        "; the file is left in place and nothing is written over it: the values are kept in memory only");
    return LoadOutcome::Unreadable;
  }
  // Starts with the error of the read, so that a status without contents to parse still has a
  // reason to log. The parser overwrites it when it rejects the contents.
  std::string why = read.error;
  if (auto values = parse(read, &why)) {
    table.replace(std::move(*values));
    return LoadOutcome::Loaded;
  }
  // A power cut right after a write can leave the file broken while NAME.tmp still holds
  // the version before that write: one write lost is better than all progress lost. The
  // recovered version is put back in place at once, before the game goes on: kept in
  // memory only, it would be lost again if the game closed before its next write.
  std::string ignored;
  // The previous version is parsed before it is used anywhere, so a broken NAME.tmp is never put
  // in place of the file. Its own fault is dropped; the log speaks of the main file.
  auto previous = parse(file.read_previous(), &ignored);
  if (!may_write) {
    // Not ours to mend: the copy that owns the folder keeps it aside at its next start.
    table.events().log(table.label() + ": " + file.name() + " is unreadable (" + why + "); left in place" +
                       (previous ? "; going on from the version before the last write in " + file.name() + ".tmp"
                                 : "; starting from defaults") +
                       " in memory only");
    if (previous) table.replace(std::move(*previous));
    return LoadOutcome::Reset;
  }
  std::string move_error;
  const auto moved = file.move_aside(&move_error);
  std::string fallback = "; starting from defaults";
  if (previous) {
    std::string restore_error;
    // The order matters: the restore is tried only once the broken file has been moved aside, so
    // it never takes the place of a file that could not be kept.
    if (moved && file.restore_previous(&restore_error))
      fallback = "; restored the version before the last write from " + file.name() + ".tmp";
    else
      fallback = "; restored the version before the last write from " + file.name() + ".tmp in memory only (" +
                 (moved ? restore_error : "the broken file is in the way") + "), until the next write stores it";
  }
  if (moved)
    table.events().log(table.label() + ": " + file.name() + " is unreadable (" + why + "); moved aside as " + *moved +
                       fallback);
  else
    table.events().log(table.label() + ": " + file.name() + " is unreadable (" + why +
                       ") and could not be moved aside (" + move_error + ")" + fallback);
  for (const auto& notice : file.take_notices()) table.events().log(table.label() + ": " + notice);
  // The recovered values are used even when the file could not be restored. The stores write their
  // whole table each time, so the next successful write puts them on disk.
  if (previous) table.replace(std::move(*previous));
  return LoadOutcome::Reset;
}

bool ensure_data_dir(const std::filesystem::path& dir, EventLog& events, std::string_view label) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  // The second check has its own error code, so the message gives either the error of the creation
  // or "not a folder". The result of create_directories is not used, as it is also false when the
  // folder already exists.
  std::error_code again;
  if (ec || !std::filesystem::is_directory(dir, again)) {
    events.log(std::string(label) + ": cannot create the data folder (" +
               (ec ? ec.message() : std::string("not a folder")) + "); values are kept in memory only");
    return false;
  }
  return true;
}

}  // namespace tp
