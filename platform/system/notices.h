// What the player must be told about the game itself rather than the puzzle: progress
// that will not be saved (another copy of the game owns the data folder, another tab
// owns the browser's storage, the folder cannot be written, a store file cannot be
// read) and a page that could not be opened (its address shown, so it can be typed).
//
// Each notice is one "notice:" event (the window prints it on stderr) and waits in the
// queue until the player closes it; the next one waiting shows then. The panel that shows
// the notice on screen is the game's own (house/player_notice_panel.h).
#pragma once

#include <deque>
#include <string>

#include "platform/engine/events.h"

namespace tp {

enum class NoticeKind {
  OtherCopy,         // another copy of the game owns the data folder
  OtherTab,          // another tab owns the browser's storage
  FolderUnwritable,  // the data folder cannot be made or written
  FileUnreadable,    // a store file is there but cannot be read; it is left in place
  LinkFailed,        // an address could not be opened
};

struct Notice {
  NoticeKind kind;
  std::string detail;   // English, for the event line: which folder or file, and why
  std::string address;  // LinkFailed: the address, shown on the panel
  bool operator==(const Notice&) const = default;
};

class PlayerNotices {
 public:
  explicit PlayerNotices(EventLog& events) : events_(events) {}

  // Emits the event and queues the notice; the same notice already waiting is not queued
  // twice.
  void post(Notice notice);
  // The notice on screen (or to be drawn at the next frame), if any.
  const Notice* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  // Closes the notice on screen, as its tap does.
  void dismiss();

  // "progress will not be saved: ...", the event's text.
  static std::string event_text(const Notice& notice);

 private:
  EventLog& events_;
  std::deque<Notice> queue_;
};

}  // namespace tp
