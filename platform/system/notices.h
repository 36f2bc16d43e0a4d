// What the player must be told about the game itself rather than the puzzle: progress
// that will not be saved (another copy of the game owns the data folder, another tab
// owns the browser's storage, the folder cannot be written, a store file cannot be
// read) and a page that could not be opened (its address shown, so it can be typed).
//
// Each notice is one "notice:" event (the window prints it on stderr) and a small panel
// at the top of the screen, above every other layer, in the game's look and the device's
// language. It stays through scene changes until it is tapped; the next one waiting
// shows then. The panel takes the taps that land on it and nothing else: play goes on
// around it.
#pragma once

#include <deque>
#include <string>

#include "platform/engine/events.h"
#include "platform/engine/frame_service.h"
#include "platform/engine/object_ref.h"
#include "platform/system/device.h"

namespace tp {

enum class NoticeKind {
  OtherCopy,         // another copy of the game owns the data folder
  OtherTab,          // another tab owns the browser's storage
  FolderUnwritable,  // the data folder cannot be made or written
  FileUnreadable,    // a store file is there but cannot be read; it is left in place
  NewerVersion,      // the saved progress is from a newer version of the game; it is left in place
  StorageRefused,    // the browser refuses to store the progress
  LinkFailed,        // an address could not be opened
};

struct Notice {
  NoticeKind kind;
  std::string detail;   // English, for the event line: which folder or file, and why
  std::string address;  // LinkFailed: the address, shown on the panel
  bool operator==(const Notice&) const = default;
};

class PlayerNotices final : public FrameService {
 public:
  PlayerNotices(EventLog& events, const Device& device) : events_(events), device_(device) {}

  // Emits the event and queues the panel; the same notice already waiting is not queued
  // twice.
  void post(Notice notice);
  // The notice on screen (or to be drawn at the next pump), if any.
  const Notice* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  // Closes the notice on screen, as its tap does.
  void dismiss();

  // Draws the current notice when it is not drawn yet.
  void pump(Overlay& overlay) override;
  void scene_unloaded() override {
    view_ = {};
    overlay_ = nullptr;
  }

  // "progress will not be saved: ...", the event's text.
  static std::string event_text(const Notice& notice);
  // The words on the panel ("<BR>" between lines).
  static std::string panel_text(const Notice& notice, bool japanese);

 private:
  void draw(Overlay& overlay);

  EventLog& events_;
  const Device& device_;
  std::deque<Notice> queue_;
  ObjectRef view_;
  Overlay* overlay_ = nullptr;  // from the first pump of a scene to its end
};

}  // namespace tp
