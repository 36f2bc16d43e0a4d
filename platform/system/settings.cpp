// Loading the settings file and applying command-line overrides.
#include "platform/system/settings.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace tp {

namespace {

// The case numbers are the positions of Value's alternatives, so reordering those would make the
// error messages name the wrong type.
std::string type_name(const Settings::Value& v) {
  switch (v.index()) {
    case 0: return "bool";
    case 1: return "int";
    case 2: return "string";
    default: return "list of strings";
  }
}

// Empty text gives an empty list, but empty pieces between or after commas are kept: "a,,b" gives
// "a", "", "b", and "a," gives "a" and "".
std::vector<std::string> split_commas(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    out.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

// Fills a fresh Settings and throws on the first bad entry, so the caller gets a complete set or
// none. `source` only starts the error messages.
Settings Settings::from_json(std::string_view text, std::string_view source) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw SettingsError(std::string(source) + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw SettingsError(std::string(source) + ": expected an object of settings");
  Settings s;
  for (const auto& [key, value] : doc.items()) {
    // Skipped before the type checks, so such an entry may hold any JSON value, and it cannot be
    // read or overridden later.
    if (key.starts_with("_")) continue;  // comments
    // The JSON type alone picks the stored type: 1 becomes an int, 1.0 is refused, and an empty
    // array passes as an empty list of strings.
    if (value.is_boolean())
      s.values_[key] = value.get<bool>();
    else if (value.is_number_integer()) {
      // Refused, not wrapped: 4294967299 must not be read as 3.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      // The parser keeps non-negative integers as unsigned, hence the two comparisons above:
      // 2147483648 is refused, while -2147483648 still fits.
      if (!fits)
        throw SettingsError(std::string(source) + ": setting \"" + key + "\" is " + value.dump() +
                            ", outside the whole numbers from " + std::to_string(std::numeric_limits<int>::min()) +
                            " to " + std::to_string(std::numeric_limits<int>::max()));
      s.values_[key] = value.get<int>();
    } else if (value.is_string())
      s.values_[key] = value.get<std::string>();
    else if (value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_string(); }))
      s.values_[key] = value.get<std::vector<std::string>>();
    else
      throw SettingsError(std::string(source) + ": setting \"" + key +
                          "\" must be a bool, an int, a string or a list of strings");
  }
  return s;
}

// Changes only a key that is already present and keeps its type, so the settings must be loaded
// before overrides are applied. The type of the current value decides how the text is read.
void Settings::apply_override(std::string_view assignment) {
  // Only the first '=' splits, so the value may contain more of them: "a=b=c" gives key "a" and
  // text "b=c". An empty value is accepted here, an empty key is not.
  const auto eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0)
    throw SettingsError("--set expects KEY=VALUE, got \"" + std::string(assignment) + "\"");
  const std::string_view key = assignment.substr(0, eq);
  const std::string_view text = assignment.substr(eq + 1);
  auto it = values_.find(key);
  if (it == values_.end()) throw SettingsError("unknown setting \"" + std::string(key) + "\"");
  Value& v = it->second;
  // Only builds the error; the caller throws it. It reads v's type when called, so v must still
  // hold the old value.
  auto bad = [&] {
    return SettingsError("setting \"" + std::string(key) + "\" expects " + type_name(v) + ", got \"" +
                         std::string(text) + "\"");
  };
  switch (v.index()) {
    case 0:
      if (text == "true")
        v = true;
      else if (text == "false")
        v = false;
      else
        throw bad();
      break;
    case 1: {
      int n = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
      // parses 12 but is refused. A leading '+' or space and a number too large for int fail as
      // well.
      if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) throw bad();
      v = n;
      break;
    }
    case 2: v = std::string(text); break;
    default: v = split_commas(text); break;
  }
}

// Unlike apply_override, this adds missing keys and may change the type of an existing one.
void Settings::set(std::string_view key, Value value) { values_[std::string(key)] = std::move(value); }

// An absent key passes, so rules restrict types without making a setting required. The comparison
// needs Rule's type values to be numbered in the order of Value's alternatives.
void Settings::check(std::span<const Rule> rules) const {
  // One sample for each alternative, in the same order, so that type_name can word the expected
  // type.
  static const Value kExample[] = {false, 0, std::string(), std::vector<std::string>()};
  for (const Rule& rule : rules) {
    const auto it = values_.find(rule.key);
    if (it == values_.end() || it->second.index() == static_cast<std::size_t>(rule.type)) continue;
    throw SettingsError("setting \"" + std::string(rule.key) + "\" must be " +
                        type_name(kExample[static_cast<int>(rule.type)]) + ", not " + type_name(it->second));
  }
}

const Settings::Value& Settings::at(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw SettingsError("unknown setting \"" + std::string(key) + "\"");
  return it->second;
}

namespace {
// get_if does not convert, so an int setting read as a bool throws rather than turning into true
// or false.
template <typename T>
const T& typed(const Settings::Value& v, std::string_view key) {
  if (const T* t = std::get_if<T>(&v)) return *t;
  throw SettingsError("setting \"" + std::string(key) + "\" read with the wrong type");
}
}  // namespace

bool Settings::get_bool(std::string_view key) const { return typed<bool>(at(key), key); }
int Settings::get_int(std::string_view key) const { return typed<int>(at(key), key); }
const std::string& Settings::get_string(std::string_view key) const { return typed<std::string>(at(key), key); }
const std::vector<std::string>& Settings::get_strings(std::string_view key) const {
  return typed<std::vector<std::string>>(at(key), key);
}

// The fallback covers only a missing key; a setting of the wrong type still throws.
bool Settings::get_bool(std::string_view key, bool fallback) const { return has(key) ? get_bool(key) : fallback; }
int Settings::get_int(std::string_view key, int fallback) const { return has(key) ? get_int(key) : fallback; }
// Returned by value, unlike the overload without a fallback, because the fallback string made here
// ends with the call.
std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
  return has(key) ? get_string(key) : std::string(fallback);
}
std::vector<std::string> Settings::get_strings(std::string_view key, std::vector<std::string> fallback) const {
  return has(key) ? get_strings(key) : std::move(fallback);
}

}  // namespace tp
