// The player's notices: the event line and the queue.
#include "platform/system/notices.h"

#include <algorithm>

namespace tp {

// Turns each posted notice into an event line and queues it unless an equal one is waiting. A
// repeated post still emits its line, and after dismiss() the same notice can queue again.
void PlayerNotices::post(Notice notice) {
  events_.emit(EventKind::Notice, event_text(notice));
  if (std::find(queue_.begin(), queue_.end(), notice) != queue_.end()) return;
  queue_.push_back(std::move(notice));
}

void PlayerNotices::dismiss() {
  if (!queue_.empty()) queue_.pop_front();
}

std::string PlayerNotices::event_text(const Notice& n) {
  if (n.kind == NoticeKind::LinkFailed) return "could not open " + n.address + ": " + n.detail;
  return "progress will not be saved: " + n.detail;
}

}  // namespace tp
