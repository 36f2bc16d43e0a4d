// The page's own storage as the stores' KeyValueStorage: the IndexedDB database the page
// opened before the program started (js/library_tpw_storage.js), each change one
// transaction with durability "strict", answered once it is on the disk; the values kept
// in localStorage by earlier builds are moved into it once. Where IndexedDB does not open,
// localStorage itself, as before.
#pragma once

#include <map>

#include "platform/web/browser_stores.h"

namespace tp::web {

class LocalStorage final : public KeyValueStorage {
 public:
  LocalStorage() = default;
  LocalStorage(const LocalStorage&) = delete;
  LocalStorage& operator=(const LocalStorage&) = delete;

  StorageResult get(std::string_view key) override;
  void set(std::string_view key, std::string_view value, Done done) override;
  void remove(std::string_view key, Done done) override;
  void move(std::string_view key, std::string_view to, Done done) override;

 private:
  static void answer(void* self, int ticket, const char* error);
  int park(Done done);

  int next_ticket_ = 1;
  std::map<int, Done> waiting_;
};

}  // namespace tp::web
