// Fuzzing the readers of the save file and the preferences store: any bytes in save.json
// or prefs.json are refused with a reason or read into values that write back to a file
// reading the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/stores/json_prefs_store.h"
#include "platform/stores/json_save_file.h"
#include "platform/stores/store_values.h"

namespace {

void round_trip(std::string_view text, std::string_view format, std::initializer_list<tp::ValueType> allowed) {
  std::string why;
  const auto values = tp::store_from_json(text, format, allowed, &why);
  if (!values) {
    if (why.empty()) std::abort();  // a refusal always says why
    return;
  }
  const std::string written = tp::store_to_json(*values, format);
  const auto again = tp::store_from_json(written, format, allowed, &why);
  if (!again || *again != *values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  round_trip(text, tp::JsonSaveFile::kFormat, {tp::ValueType::Int, tp::ValueType::Bool, tp::ValueType::Date});
  round_trip(text, tp::JsonPrefsStore::kFormat, {tp::ValueType::Int, tp::ValueType::String});
  return 0;
}
