// Test switches and build settings (what the scene editor would hold): defaults come
// from the settings file shipped with the game, each can be overridden at start with
// `--set KEY=VALUE`. Every key has one type, fixed by its default: bool, int, string or
// a list of strings (comma-separated on the command line).
#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tp {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  using Value = std::variant<bool, int, std::string, std::vector<std::string>>;
  enum class Type { Bool, Int, String, Strings };  // the order of Value's alternatives
  // The type a key must have; the game lists its keys once (startup/setting_types.h).
  struct Rule {
    std::string_view key;
    Type type;
  };

  Settings() = default;
  // Parses the settings file's text; `source` names it in errors.
  static Settings from_json(std::string_view text, std::string_view source);

  // "KEY=VALUE". Throws SettingsError naming the key for an unknown key or a bad value.
  void apply_override(std::string_view assignment);
  void set(std::string_view key, Value value);
  // Throws SettingsError naming the first key present with another type than its rule's,
  // so that a wrong file or override stops the start instead of a later read.
  void check(std::span<const Rule> rules) const;

  // The value of a key that must be there; SettingsError when it is not.
  bool get_bool(std::string_view key) const;
  int get_int(std::string_view key) const;
  const std::string& get_string(std::string_view key) const;
  const std::vector<std::string>& get_strings(std::string_view key) const;
  // The value, or `fallback` for a key the settings lack (a test's bare settings get the
  // editor's defaults). NOTE: a key that is there with another type still throws.
  bool get_bool(std::string_view key, bool fallback) const;
  int get_int(std::string_view key, int fallback) const;
  std::string get_string(std::string_view key, std::string_view fallback) const;
  std::vector<std::string> get_strings(std::string_view key, std::vector<std::string> fallback) const;
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  const Value& at(std::string_view key) const;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace tp
