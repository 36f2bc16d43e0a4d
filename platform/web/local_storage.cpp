// localStorage through its JavaScript library.
#include "platform/web/local_storage.h"

#include <cstdlib>

#include "platform/web/web_api.h"

namespace tp::web {

std::optional<std::string> LocalStorage::get(std::string_view key) {
  // A string_view need not end in a zero byte, so the key is copied; the temporary lives until the
  // call returns.
  char* v = tpw_storage_get(std::string(key).c_str());
  if (!v) return std::nullopt;
  // An empty stored value gives an empty string, distinct from the nullopt of an absent key.
  return take_js_string(v);
}

std::string LocalStorage::set(std::string_view key, std::string_view value) {
  return take_js_string(tpw_storage_set(std::string(key).c_str(), std::string(value).c_str()));
}

std::string LocalStorage::remove(std::string_view key) {
  return take_js_string(tpw_storage_remove(std::string(key).c_str()));
}

}  // namespace tp::web
