// Crash-safe replacement of a small file, and the moving aside of a broken one.
//
// write() never touches the file that is in place. The new contents go into "NAME.tmp"
// beside it and are handed to the kernel (pwrite(2) returns once the page cache holds
// them); then "NAME.tmp" is swapped with "NAME" in one atomic renameat2(RENAME_EXCHANGE).
// A reader, or the next start after the process is killed at any moment, sees either the
// old file or the new one, never a mix; once write() returns a crash of the process loses
// nothing, because the kernel owns the data.
//
// Speed: both files are kept open and used in turn. After the swap, "NAME.tmp" is the
// previous version, and the next write() overwrites that one. So a write costs an fstat
// (below), a pwrite, an ftruncate when the new text is shorter than what that inode holds
// (its size is taken from the inode itself each time, never remembered), and the
// exchange. Where the file system lacks RENAME_EXCHANGE, or NAME does not exist yet, a
// plain rename is used.
//
// Every call goes through FileOps relative to the folder's descriptor: the files written
// are those of the folder the run opened, whatever happens to its path meanwhile.
//
// Neither file is ever written through unless it is a plain file of ours: regular, one
// link, owned by our user. Before each write the held NAME.tmp is checked (one fstat): one
// that lost its name (removed or replaced from outside) is opened afresh, one that gained
// a second name (a hard link made to it) is dropped and made anew. When NAME.tmp is opened
// anew, anything there that is not a plain file of ours (a symbolic link, a hard link, a
// device) is removed and made anew rather than written through; the file in place at NAME
// is adopted for the next write only when it passes the same test, otherwise its name is
// simply replaced. Two processes never write the same folder: see data_folder.h.
//
// Power cuts drop what the disk has not been told to keep: the data written since a
// file's last fsync, and the renames made since the folder's last fsync (or any part of a
// write cut short). The two files together hold the version in place and the one before
// it. The Durability chosen decides what a power cut leaves:
//   Background (the default): the new contents of NAME.tmp are flushed (fdatasync) before
//     the exchange, and the folder before NAME.tmp is overwritten again, so that no name
//     on the disk ever leads to a torn text: the files hold the last version written and
//     the one before it. After a write that made or removed a name (the first write, a
//     plain rename) the folder is flushed at once; a BackgroundSyncer thread, when given,
//     flushes the folder once the writes pause (4 ms without a write, at most 50 ms after
//     the first), so that the last exchange reaches the disk soon. A power cut leaves the
//     last version reported written or the one before it. Cost: a write after a pause
//     flushes once (and the folder, when the syncer has not done it yet); inside a burst
//     of writes each write flushes its text and the folder.
//   BeforeRename: the same, and the folder flushed after every exchange, inside write():
//     the last version on every power cut, at the cost of two flushes per write.
//   None: no fsync at all (tests, scratch folders).
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/stores/file_ops.h"
#include "platform/stores/storage_result.h"

namespace tp {

enum class Durability { Background, BeforeRename, None };

// A folder's descriptor and the operations on it, for the store files inside it. `check`,
// when set, runs before every change and names why nothing may be written any more
// (the folder was deleted, its lock is not ours); "" lets the change go ahead.
struct StoreFolder {
  FileOps* ops = nullptr;
  int fd = -1;
  std::function<std::string()> check;
};

// One thread that fsyncs files and their folders on request, once the requests pause.
// Requests for the same file are merged: the fsync opens the file by name, so it flushes
// the newest version. Errors are kept for the owner to log on its own thread (the event
// log is not shared between threads).
class BackgroundSyncer {
 public:
  explicit BackgroundSyncer(std::chrono::microseconds quiet = std::chrono::milliseconds(4),
                            std::chrono::microseconds max_delay = std::chrono::milliseconds(50));
  ~BackgroundSyncer();  // does every pending request at once, then joins
  BackgroundSyncer(const BackgroundSyncer&) = delete;
  BackgroundSyncer& operator=(const BackgroundSyncer&) = delete;

  // fsync `name` in `folder` (skipped if it no longer exists) and then the folder. The
  // folder must stay open until the request is done (drain()).
  void request(FileOps& ops, int folder, const std::string& name);
  // Does every request made so far now and waits for it.
  void drain();
  // Error lines gathered since the last call.
  std::vector<std::string> take_errors();

 private:
  using Clock = std::chrono::steady_clock;
  struct Request {
    FileOps* ops;
    int folder;
    std::string name;
    bool operator<(const Request& o) const { return std::tie(folder, name) < std::tie(o.folder, o.name); }
  };
  void run();

  const std::chrono::microseconds quiet_;
  const std::chrono::microseconds max_delay_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::set<Request> pending_;
  Clock::time_point first_request_{};
  Clock::time_point last_request_{};
  std::vector<std::string> errors_;
  int urgent_ = 0;  // drain() calls waiting
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

class AtomicFile {
 public:
  // The file `name` in `folder`, whose descriptor must outlive this object. `syncer` is
  // used with Durability::Background when given and must outlive this object.
  AtomicFile(StoreFolder folder, std::string name, Durability durability, BackgroundSyncer* syncer);
  // The file at `path`, its folder opened by path here (tools, the runner's reads).
  AtomicFile(const std::filesystem::path& path, Durability durability, BackgroundSyncer* syncer);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::string& name() const { return name_; }
  std::string previous_name() const { return tmp_name_; }
  // True once the folder's check refused a change: nothing may be written there any more.
  bool folder_lost() const { return folder_lost_; }

  // Missing: no such file. Unreadable: it is there but cannot be opened or read (no
  // permission, an I/O error, no descriptor left): not corrupt, leave it alone. Error:
  // it is not a file of ours to read (a folder, a device, too large): move it aside.
  using ReadResult = StorageResult;
  ReadResult read() const;
  // Reads NAME.tmp: after a swap it holds the version before the last write. The stores
  // fall back on it when a power cut has left NAME broken or has taken NAME away.
  ReadResult read_previous() const;

  // Replaces the file with `contents` as described above. When it fails before the
  // exchange, the file in place is untouched. A text larger than the reader accepts is
  // refused. `replaced` tells whether the new contents are in place (even if a flush
  // after the exchange failed).
  StorageResult write(std::string_view contents, bool* replaced = nullptr);

  // Deletes the file and the version before it (a missing file is no error). NAME.tmp
  // goes first: a crash in between must not leave the older version as the only one.
  StorageResult remove();

  // NAME is broken and NAME.tmp reads well: keeps NAME as "NAME.corrupt-N" and puts
  // NAME.tmp in its place, in an order that never leaves NAME.tmp as the only good copy
  // (NAME gets its second name first; then NAME.tmp is renamed over NAME in one step).
  // The new name of the broken file, or why it failed (nothing is changed then).
  StorageResult keep_aside_and_restore_previous();
  // NAME is missing and NAME.tmp reads well (a crash in the middle of a first write, or
  // of an older build's recovery): puts NAME.tmp in place as NAME.
  StorageResult restore_previous();

  // What write() and the recovery did besides their job that the owner should log
  // (a stranger's NAME.tmp replaced, a flush that failed); cleared by the call.
  std::vector<std::string> take_notices();

  // Renames the file to "NAME.corrupt-N" with the first N from 1 that is not taken (an
  // earlier one is never overwritten). The new file name, or why it failed.
  StorageResult move_aside();

 private:
  StorageResult fail(std::string error);
  void close_files();
  std::string check_held_temp();
  std::string open_temp(bool& made_name);
  std::string write_temp(std::string_view contents);
  void adopt_live();
  StorageResult put_in_place(bool& made_name, bool* replaced);
  std::string sync_folder(const char* what);
  std::string check_folder();
  ReadResult read_file(const std::string& file, bool follow_links) const;
  std::optional<std::string> free_aside_name(const struct stat* same_as, bool& already, std::string& error);

  FileOps& ops() const { return *folder_.ops; }

  StoreFolder folder_;
  int owned_folder_fd_ = -1;  // the path constructor's own descriptor
  std::string name_;
  std::string tmp_name_;
  Durability durability_;
  BackgroundSyncer* syncer_;
  std::vector<std::string> notices_;
  bool exchange_works_ = true;
  int tmp_fd_ = -1;     // the inode at NAME.tmp, the next one written
  off_t tmp_size_ = 0;  // its size, as its fstat before this write gave it
  int live_fd_ = -1;    // the inode at NAME
  bool folder_lost_ = false;
  // The last exchange may not be on the disk yet: at the start too, since a run killed
  // earlier may have left its last one in the page cache.
  bool names_unsynced_ = true;
};

}  // namespace tp
