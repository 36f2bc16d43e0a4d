// Fuzzing the settings file and the --set values: the first line of the input is the
// settings file, each further line one --set assignment. Every fault must be a
// SettingsError (the one-line refusal at start); nothing else may escape or crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/settings.h"
#include "startup/setting_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = text.find('\n');
  const std::string_view file = text.substr(0, nl);
  try {
    tp::Settings settings = tp::Settings::from_json(file, "settings.json");
    settings.check(tp::kSettingTypes);
    for (std::string_view rest = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
         !rest.empty();) {
      const std::size_t end = rest.find('\n');
      settings.apply_override(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    settings.check(tp::kSettingTypes);
    // Once checked, every rule's key reads with its own type without throwing.
    for (const auto& rule : tp::kSettingTypes) {
      if (!settings.has(rule.key)) continue;
      switch (rule.type) {
        case tp::Settings::Type::Bool: (void)settings.get_bool(rule.key); break;
        case tp::Settings::Type::Int: (void)settings.get_int(rule.key); break;
        case tp::Settings::Type::String: (void)settings.get_string(rule.key); break;
        case tp::Settings::Type::Strings: (void)settings.get_strings(rule.key); break;
      }
    }
  } catch (const tp::SettingsError&) {}
  return 0;
}
