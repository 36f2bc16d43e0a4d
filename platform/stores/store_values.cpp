// The shared table of the stores and its JSON form.
#include "platform/stores/store_values.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <vector>

#include "platform/stores/storage_result.h"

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

namespace {

// Finds a name given twice in one object, at any depth: the game never writes one, so a
// document holding one was not written whole by it (a splice of a torn write and an older
// block, or an edit by hand), and which of the two holds the truth cannot be told.
// A SAX pass of its own: the parser's callback form rescans each object at every member's
// end, which is quadratic in the number of keys.
class DuplicateFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    names_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    if (!names_.empty() && !names_.back().insert(name).second && duplicate_.empty()) duplicate_ = name;
    return true;
  }
  bool end_object() override {
    if (!names_.empty()) names_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  const std::string& duplicate() const { return duplicate_; }

 private:
  std::vector<std::set<std::string>> names_;
  std::string duplicate_;
};

}  // namespace

ParsedStore parse_store(std::string_view text, std::string_view format, const std::vector<ValueType>& allowed) {
  auto corrupt = [](std::string reason) { return ParsedStore{std::nullopt, DocumentFault::Corrupt, std::move(reason)}; };
  auto newer = [](std::string reason) { return ParsedStore{std::nullopt, DocumentFault::Newer, std::move(reason)}; };
  // The parser takes a NUL byte for the end of the input, so a document followed by
  // "\0garbage" would pass; JSON text never holds one.
  if (text.find('\0') != std::string_view::npos) return corrupt("not valid JSON (a NUL byte)");
  if (text.size() > kMaxStoreFileBytes) return corrupt("too large (" + std::to_string(text.size()) + " bytes)");
  const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return corrupt(text.empty() ? "empty file" : "not valid JSON");
  DuplicateFinder duplicates;
  nlohmann::json::sax_parse(text.begin(), text.end(), &duplicates);
  if (!duplicates.duplicate().empty()) return corrupt("the name " + duplicates.duplicate() + " appears twice");
  if (!doc.is_object()) return corrupt("not a JSON object");
  const auto f = doc.find("format");
  if (f == doc.end() || !f->is_string() || f->get<std::string>() != format)
    return corrupt("format is not \"" + std::string(format) + "\"");
  const auto v = doc.find("version");
  if (v == doc.end() || !v->is_number_integer()) return corrupt("no version number");
  if (v->is_number_unsigned() ? v->get<std::uint64_t>() > static_cast<std::uint64_t>(kStoreFormatVersion)
                              : v->get<std::int64_t>() > kStoreFormatVersion)
    return newer("written by a newer version of the game (version " + v->dump() + ")");
  if (v->get<std::int64_t>() != kStoreFormatVersion) return corrupt("unknown version " + v->dump());
  const auto vals = doc.find("values");
  if (vals == doc.end() || !vals->is_object()) return corrupt("no \"values\" object");

  StoreMap out;
  for (const auto& [key, entry] : vals->items()) {
    if (!entry.is_object()) return corrupt("entry " + key + " is not an object");
    const auto t = entry.find("type");
    const auto value = entry.find("value");
    if (t == entry.end() || !t->is_string() || value == entry.end())
      return corrupt("entry " + key + " lacks its type or value");
    const std::string type = t->get<std::string>();
    const auto known =
        std::find_if(allowed.begin(), allowed.end(), [&](ValueType a) { return value_type_name(a) == type; });
    // A type this version does not store here is one a newer version added.
    if (known == allowed.end())
      return newer("written by a newer version of the game (entry " + key + " has the type " + type + ")");
    switch (*known) {
      case ValueType::Int: {
        if (!value->is_number_integer()) return corrupt("entry " + key + " is not an int");
        const bool fits =
            value->is_number_unsigned()
                ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits)
          return newer("written by a newer version of the game (entry " + key + " does not fit a 32-bit int)");
        out.emplace(key, StoreValue(std::in_place_type<int>, value->get<int>()));
        break;
      }
      case ValueType::Bool:
        if (!value->is_boolean()) return corrupt("entry " + key + " is not a bool");
        out.emplace(key, StoreValue(std::in_place_type<bool>, value->get<bool>()));
        break;
      case ValueType::Date: {
        const auto date = value->is_string() ? Date::parse(value->get<std::string>()) : std::nullopt;
        if (!date) return corrupt("entry " + key + " is not a date");
        out.emplace(key, StoreValue(std::in_place_type<Date>, *date));
        break;
      }
      case ValueType::String:
        if (!value->is_string()) return corrupt("entry " + key + " is not a string");
        out.emplace(key, StoreValue(std::in_place_type<std::string>, value->get<std::string>()));
        break;
    }
  }
  return {std::move(out), DocumentFault::None, {}};
}

std::optional<StoreMap> store_from_json(std::string_view text, std::string_view format,
                                        std::initializer_list<ValueType> allowed, std::string* why) {
  auto parsed = parse_store(text, format, std::vector<ValueType>(allowed));
  if (!parsed.values && why) *why = std::move(parsed.why);
  return std::move(parsed.values);
}

}  // namespace tp
