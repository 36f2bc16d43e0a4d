// The device services' values and focus notifications.
#include "platform/system/device.h"

namespace tp {

// The event goes out whether or not an opener is set, so a headless run still logs each address.
void BasicDevice::open_url(std::string_view url) {
  events_.emit(EventKind::Url, std::string(url));
  if (opener_) opener_(url);
}

// Tokens count up from 1 and are not reused, so unsubscribing with an old token removes nobody
// else's listener.
int BasicDevice::subscribe_focus(FocusListener listener) {
  const int token = next_token_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void BasicDevice::unsubscribe_focus(int token) {
  std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void BasicDevice::set_focus(bool has_focus) {
  if (focus_ == has_focus) return;
  // Stored before the calls, so a listener that asks has_focus() sees the new state. A listener
  // dropped during the walk still gets this call; one added waits for the next change.
  focus_ = has_focus;
  // A listener may unsubscribe while being told: walk a copy.
  const auto listeners = listeners_;
  for (const auto& [token, listener] : listeners) listener(has_focus);
}

std::string_view platform_name(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhone: return "ios";
    case RuntimePlatform::Editor: return "editor";
    case RuntimePlatform::Other: return "other";
  }
  return "other";
}

std::string_view reachability_name(Reachability r) {
  switch (r) {
    case Reachability::None: return "none";
    case Reachability::Carrier: return "carrier";
    case Reachability::Local: return "local";
  }
  return "none";
}

}  // namespace tp
