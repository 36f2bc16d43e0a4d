// The page's localStorage as the stores' KeyValueStorage.
#pragma once

#include "platform/web/browser_stores.h"

namespace tp::web {

class LocalStorage final : public KeyValueStorage {
 public:
  std::optional<std::string> get(std::string_view key) override;
  std::string set(std::string_view key, std::string_view value) override;
  std::string remove(std::string_view key) override;
};

}  // namespace tp::web
