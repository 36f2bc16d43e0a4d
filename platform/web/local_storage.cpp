// The page's storage through its JavaScript library; answers come back by ticket.
#include "platform/web/local_storage.h"

#include <cstdlib>

#include "platform/web/web_api.h"

namespace tp::web {
StorageResult LocalStorage::get(std::string_view key) {
  // "v" and the value, "m" for missing, "u" and why it cannot be read.
  const std::string got = take_js_string(tpw_storage_get(std::string(key).c_str()));
  // An empty answer counts as missing, while a lone "v" is a stored empty value and succeeds with
  // an empty string.
  if (got.empty() || got[0] == 'm') return StorageResult::missing();
  if (got[0] == 'u') return StorageResult::unreadable("cannot read " + std::string(key) + ": " + got.substr(1));
  return StorageResult::done(got.substr(1));
}

// Callers park before calling the page, so that an answer given at once already finds its ticket.
int LocalStorage::park(Done done) {
  const int ticket = next_ticket_++;
  waiting_.emplace(ticket, std::move(done));
  return ticket;
}

// The page hands back the raw object pointer, so this object must still exist when an answer
// comes. A ticket already answered is ignored.
void LocalStorage::answer(void* self, int ticket, const char* error) {
  auto& waiting = static_cast<LocalStorage*>(self)->waiting_;
  const auto it = waiting.find(ticket);
  if (it == waiting.end()) return;
  // The callback is taken out of the map before it runs, since it may start another change that
  // adds to the map. A null error means success.
  Done done = std::move(it->second);
  waiting.erase(it);
  done(error ? StorageResult::failed(error) : StorageResult::done());
}

void LocalStorage::set(std::string_view key, std::string_view value, Done done) {
  const int ticket = park(std::move(done));
  tpw_storage_set(std::string(key).c_str(), std::string(value).c_str(), &LocalStorage::answer, this, ticket);
}

void LocalStorage::remove(std::string_view key, Done done) {
  const int ticket = park(std::move(done));
  tpw_storage_remove(std::string(key).c_str(), &LocalStorage::answer, this, ticket);
}

void LocalStorage::move(std::string_view key, std::string_view to, Done done) {
  const int ticket = park(std::move(done));
  tpw_storage_move(std::string(key).c_str(), std::string(to).c_str(), &LocalStorage::answer, this, ticket);
}

}  // namespace tp::web
