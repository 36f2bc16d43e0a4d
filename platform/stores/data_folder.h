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
//
// The stores write through a descriptor of the folder the lock is in, never by its path:
// should the folder be deleted while the game runs (and a second copy make a new one at
// the same path, with a lock of its own), this run's writes fail instead of landing in the
// other copy's folder. Before every change the stores also check that the folder still
// has a name and that its "lock" is still the file this run holds. The folder, when made
// here, is the player's alone (0700), as are the files in it (0600).
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/events.h"
#include "platform/stores/atomic_file.h"

namespace tp {

class PlayerNotices;

// Makes `dir` and any missing folder above it, each 0700 (the XDG base directory rules).
// "" or why it could not.
std::string make_private_folder(const std::filesystem::path& dir);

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
  // The folder for the stores' files (a descriptor of it, the check above); without a
  // descriptor (access None) its fd is -1.
  StoreFolder store_folder() const;
  // "" while the folder still has a name and its lock file is the one held; otherwise why
  // nothing may be written there any more.
  std::string still_ours() const;

 private:
  DataFolder() = default;
  int dir_fd_ = -1;
  int lock_fd_ = -1;
  FolderAccess access_ = FolderAccess::None;
  std::string why_;
};

}  // namespace tp
