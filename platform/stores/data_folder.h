// The data folder of one run, and the lock that makes one copy of the game at a time its
// writer.
//
// The owner holds an advisory lock (flock) on the file "lock" in the folder from before
// the first store is read until it ends; the kernel lets go of it however the process
// ends, so a crash leaves no stale lock behind. A second copy started on an owned folder
// reads the stores as they are but writes nothing there: it plays with its progress in
// memory only and says so (a log line, and a notice the player sees). That is the same
// rule as a second browser tab, which must play on without the storage, and the same
// notice as an unwritable folder; stopping instead would leave the player of a second
// window without a game and without knowing why.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/events.h"

namespace tp {

class PlayerNotices;

// What a run may do with the files of its data folder.
enum class FolderAccess {
  Write,     // the run owns the folder
  ReadOnly,  // read the stores, write nothing: another copy owns it, or it cannot be written
  None,      // no folder to read: it cannot be made or searched
};

class DataFolder {
 public:
  static constexpr const char* kLockFileName = "lock";

  // Makes `dir` when missing and takes its lock. Unless the run now owns a writable
  // folder, logs one line naming the folder and why, and posts a notice (when given).
  static DataFolder open(const std::filesystem::path& dir, EventLog& events, PlayerNotices* notices);

  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();  // lets go of the lock

  FolderAccess access() const { return access_; }
  // Why the access is not Write ("" when it is).
  const std::string& why() const { return why_; }

 private:
  DataFolder() = default;
  int lock_fd_ = -1;
  FolderAccess access_ = FolderAccess::None;
  std::string why_;
};

}  // namespace tp
