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
// exchange: a few microseconds. (A plain rename(2) over an existing file costs about
// 100 us on ext4, which then starts the new file's write-back at once, auto_da_alloc;
// eight of those do not fit the frame budget.) Where the file system lacks
// RENAME_EXCHANGE, or NAME does not exist yet, a plain rename is used.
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
// Power cuts need the data on the disk as well (fsync). The Durability chosen decides:
//   Background (the default): write() does not wait for the disk. A BackgroundSyncer
//     thread fsyncs the file in place and its folder once the writes pause (4 ms without a
//     write, at most 50 ms after the first), i.e. after the frame's burst of writes and off
//     the frame; its destructor does the pending fsyncs and joins. A power cut inside that
//     window (the burst plus about 4 ms plus the fsync itself) can bring back an older
//     version or, as the swapped-in blocks may not be on the disk yet, a broken file,
//     which the stores then move aside, going on from NAME.tmp (the version before, on
//     the disk since the previous window) when it reads well. Outside it: old-or-new.
//   BeforeRename: fdatasync of the new contents before the exchange and fsync of the
//     folder after it, inside write(): old-or-new on every power cut, at the cost of two
//     disk flushes (milliseconds) per write.
//   None: no fsync at all (tests, scratch folders).
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace tp {

enum class Durability { Background, BeforeRename, None };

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

  // fsync `file` (skipped if it no longer exists) and then its folder.
  void request(const std::filesystem::path& file);
  // Does every request made so far now and waits for it.
  void drain();
  // Error lines gathered since the last call.
  std::vector<std::string> take_errors();

 private:
  using Clock = std::chrono::steady_clock;
  void run();

  const std::chrono::microseconds quiet_;
  const std::chrono::microseconds max_delay_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::set<std::filesystem::path> pending_;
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
  // `syncer` is used with Durability::Background and must outlive this object.
  AtomicFile(std::filesystem::path path, Durability durability, BackgroundSyncer* syncer);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string name() const { return path_.filename().string(); }

  struct ReadResult {
    // Missing: no such file. Unreadable: it is there but cannot be opened or read (no
    // permission, an I/O error, no descriptor left): not corrupt, leave it alone. Error:
    // it is not a file of ours to read (a folder, a device, too large): move it aside.
    enum class Status { Missing, Ok, Unreadable, Error } status;
    std::string contents;  // when Ok
    std::string error;     // otherwise: why, naming the file by its name only
  };
  ReadResult read() const;
  // Reads NAME.tmp: after a swap it holds the version before the last write. The stores
  // fall back on it when a power cut has left NAME broken (see Durability::Background).
  ReadResult read_previous() const;

  struct WriteResult {
    std::string error;      // empty on success
    bool replaced = false;  // the new contents are in place at NAME (even if `error`: a flush failed)
    bool ok() const { return error.empty(); }
  };
  // Replaces the file with `contents` as described above. When it fails before the
  // exchange, the file in place is untouched.
  WriteResult write(std::string_view contents);

  // Deletes the file (a missing file is no error). Returns why it failed, or "".
  std::string remove();

  // After move_aside(): puts NAME.tmp (the version before the last write) in place as NAME,
  // so that the recovered version is on disk before the game goes on. False with `error`
  // when it cannot; NAME.tmp is then left as it is.
  bool restore_previous(std::string* error);

  // What write() and restore_previous() did besides their job that the owner should log
  // (a stranger's NAME.tmp replaced, a flush that failed); cleared by the call.
  std::vector<std::string> take_notices();

  // Renames the file to "NAME.corrupt-N" with the first N from 1 that is not taken (an
  // earlier one is never overwritten). Returns the new file name, or nothing with `error`.
  std::optional<std::string> move_aside(std::string* error);

 private:
  WriteResult fail(std::string error);
  void close_files();
  std::string check_held_temp();
  std::string open_temp();
  std::string write_temp(std::string_view contents);
  void adopt_live();
  WriteResult put_in_place();
  static ReadResult read_file(const std::filesystem::path& file, bool follow_links);

  std::filesystem::path path_;
  std::filesystem::path tmp_path_;
  Durability durability_;
  BackgroundSyncer* syncer_;
  std::vector<std::string> notices_;
  bool exchange_works_ = true;
  int tmp_fd_ = -1;     // the inode at NAME.tmp, the next one written
  off_t tmp_size_ = 0;  // its size, as its fstat before this write gave it
  int live_fd_ = -1;    // the inode at NAME
};

}  // namespace tp
