// Write beside, flush, rename; fsync off the frame; moving a broken file aside.
// The reasoning for each step is at the top of atomic_file.h.
#include "platform/stores/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tp {
namespace {

std::string errno_text(int err) { return std::strerror(err); }

// A plain file of ours: regular, one name, our user. Anything else in place of a store's
// file may be a link to someone's file, which a write through it would overwrite.
const char* not_ours(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (st.st_nlink > 1) return "a second name of another file";
  if (st.st_uid != ::geteuid()) return "a file of another user";
  return nullptr;
}

// fsync of the file `name` in `folder`, or of the folder itself when `name` is ".".
// "" or the reason; a missing file is fine.
std::string fsync_in(FileOps& ops, int folder, const std::string& name) {
  const bool directory = name == ".";
  const int fd = ops.openat(folder, name.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return "cannot open " + (directory ? std::string("the data folder") : name) + " to flush it: " + errno_text(errno);
  }
  std::string error;
  if (ops.fsync(fd) != 0)
    error = "flushing " + (directory ? std::string("the data folder") : name) +
            " to the disk failed: " + errno_text(errno);
  ops.close(fd);
  return error;
}

}  // namespace

// ---------------------------------------------------------------------------------------
BackgroundSyncer::BackgroundSyncer(std::chrono::microseconds quiet, std::chrono::microseconds max_delay)
    : quiet_(quiet), max_delay_(max_delay), thread_([this] { run(); }) {}

BackgroundSyncer::~BackgroundSyncer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundSyncer::request(FileOps& ops, int folder, const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    last_request_ = Clock::now();
    if (pending_.empty()) first_request_ = last_request_;
    if (!pending_.insert(Request{&ops, folder, name}).second) return;  // already waiting: nothing to wake for
  }
  wake_.notify_one();
}

void BackgroundSyncer::drain() {
  std::unique_lock lock(mutex_);
  ++urgent_;
  wake_.notify_all();
  idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
  --urgent_;
}

std::vector<std::string> BackgroundSyncer::take_errors() {
  std::lock_guard lock(mutex_);
  return std::exchange(errors_, {});
}

void BackgroundSyncer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    if (pending_.empty()) break;  // stopping, nothing left to do
    // Wait for the burst of writes to pause, so that the fsync does not compete with it.
    while (!stop_ && urgent_ == 0) {
      const auto due = std::min(last_request_ + quiet_, first_request_ + max_delay_);
      if (Clock::now() >= due) break;
      wake_.wait_until(lock, due);
    }
    auto batch = std::exchange(pending_, {});
    busy_ = true;
    lock.unlock();
    std::vector<std::string> errors;
    std::set<std::pair<FileOps*, int>> folders;
    for (const auto& r : batch) {
      if (auto e = fsync_in(*r.ops, r.folder, r.name); !e.empty()) errors.push_back(std::move(e));
      folders.insert({r.ops, r.folder});
    }
    for (const auto& [ops, folder] : folders)
      if (auto e = fsync_in(*ops, folder, "."); !e.empty()) errors.push_back(std::move(e));
    lock.lock();
    busy_ = false;
    for (auto& e : errors) errors_.push_back(std::move(e));
    if (pending_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

// ---------------------------------------------------------------------------------------
AtomicFile::AtomicFile(StoreFolder folder, std::string name, Durability durability, BackgroundSyncer* syncer)
    : folder_(std::move(folder)),
      name_(std::move(name)),
      tmp_name_(name_ + ".tmp"),
      durability_(durability),
      syncer_(durability == Durability::Background ? syncer : nullptr) {}

AtomicFile::AtomicFile(const std::filesystem::path& path, Durability durability, BackgroundSyncer* syncer)
    : AtomicFile(StoreFolder{&system_file_ops(), -1, {}}, path.filename().string(), durability, syncer) {
  const auto parent = path.parent_path();
  // O_PATH: a folder that may be searched but not listed still serves.
  owned_folder_fd_ = ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  folder_.fd = owned_folder_fd_;
}

AtomicFile::~AtomicFile() {
  close_files();
  if (owned_folder_fd_ >= 0) {
    if (syncer_) syncer_->drain();  // its requests name our descriptor
    ::close(owned_folder_fd_);
  }
}

void AtomicFile::close_files() {
  if (tmp_fd_ >= 0) ops().close(tmp_fd_);
  if (live_fd_ >= 0) ops().close(live_fd_);
  tmp_fd_ = live_fd_ = -1;
}

std::string AtomicFile::sync_folder(const char* what) {
  if (durability_ == Durability::None) return {};
  auto e = fsync_in(ops(), folder_.fd, ".");
  if (!e.empty()) e += std::string(" (after ") + what + ")";
  return e;
}

std::string AtomicFile::check_folder() {
  if (folder_lost_) return "the data folder is no longer this run's; nothing more is written there";
  if (!folder_.check) return {};
  auto why = folder_.check();
  folder_lost_ = !why.empty();
  return why;
}

AtomicFile::ReadResult AtomicFile::read() const { return read_file(name_, true); }
// Never through a link: what is recovered from NAME.tmp must be a file of ours.
AtomicFile::ReadResult AtomicFile::read_previous() const { return read_file(tmp_name_, false); }

AtomicFile::ReadResult AtomicFile::read_file(const std::string& name, bool follow_links) const {
  if (folder_.fd < 0) return ReadResult::unreadable("cannot open the data folder for " + name_ + ": " + errno_text(EBADF));
  // O_NONBLOCK: opening a FIFO planted in place of the file must not wait for a writer.
  const int fd = ops().openat(folder_.fd, name.c_str(),
                              O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow_links ? 0 : O_NOFOLLOW), 0);
  if (fd < 0) {
    // ENOTDIR: the data folder itself is unusable, which the stores report on their own.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing();
    if (errno == ELOOP) return ReadResult::failed(name + " is a symbolic link");
    const int err = errno;
    // A folder that cannot be searched hides whether the file is there at all.
    if (err == EACCES && ops().faccessat(folder_.fd, ".", X_OK, 0) != 0)
      return ReadResult::unreadable("cannot look into the data folder for " + name + ": " + errno_text(err));
    return ReadResult::unreadable("cannot open " + name + ": " + errno_text(err));
  }
  struct stat st {};
  std::string error;
  std::string contents;
  auto status = ReadResult::Status::Error;
  if (ops().fstat(fd, &st) != 0) {
    error = "cannot inspect " + name + ": " + errno_text(errno);
    status = ReadResult::Status::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    error = name + " is not a regular file";
  } else if (static_cast<std::size_t>(st.st_size) > kMaxStoreFileBytes) {
    error = name + " is too large (" + std::to_string(st.st_size) + " bytes)";
  } else {
    char buf[8192];
    for (;;) {
      const ssize_t n = ops().read(fd, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) {
        error = "cannot read " + name + ": " + errno_text(errno);
        status = ReadResult::Status::Unreadable;
        break;
      }
      if (n == 0) break;
      contents.append(buf, static_cast<std::size_t>(n));
      if (contents.size() > kMaxStoreFileBytes) {
        error = name + " is too large";
        break;
      }
    }
  }
  ops().close(fd);
  if (!error.empty()) return {status, {}, error};
  return ReadResult::done(std::move(contents));
}

StorageResult AtomicFile::fail(std::string error) {
  // Start again from scratch next time; removing NAME.tmp frees the space on a full disk
  // (and fails harmlessly where NAME.tmp is a folder).
  close_files();
  ops().unlinkat(folder_.fd, tmp_name_.c_str(), 0);
  return StorageResult::failed(std::move(error));
}

StorageResult AtomicFile::write(std::string_view contents, bool* replaced) {
  if (replaced) *replaced = false;
  if (contents.size() > kMaxStoreFileBytes)
    return StorageResult::failed("the new " + name_ + " would be " + std::to_string(contents.size()) +
                                 " bytes, more than the " + std::to_string(kMaxStoreFileBytes) +
                                 " the game reads back; nothing was written");
  if (auto why = check_folder(); !why.empty()) {
    close_files();
    return StorageResult::failed(std::move(why));
  }
  if (auto e = check_held_temp(); !e.empty()) return fail(std::move(e));
  bool made_name = false;
  if (tmp_fd_ < 0)
    if (auto e = open_temp(made_name); !e.empty()) return fail(std::move(e));
  // NAME.tmp is about to be overwritten. While the last exchange is not on the disk, the
  // disk's NAME is still that file: a cut in the middle of this write would leave NAME
  // torn, and a torn text can read as a document no write made.
  if (names_unsynced_ && durability_ == Durability::Background) {
    if (auto e = sync_folder("the last exchange"); !e.empty()) return fail(std::move(e));
    names_unsynced_ = false;
  }
  if (auto e = write_temp(contents); !e.empty()) return fail(std::move(e));
  return put_in_place(made_name, replaced);
}

// Write only into an inode that is still ours under its one name: should NAME.tmp have
// been removed or replaced from outside, the inode held has no name left and NAME.tmp is
// opened afresh; should it have gained a second name, whoever made it could read or be
// written through it, so it is dropped and made anew. One fstat; a stat of the name as
// well would cost a fifth of the write.
std::string AtomicFile::check_held_temp() {
  if (tmp_fd_ < 0) return {};
  struct stat held {};
  if (ops().fstat(tmp_fd_, &held) != 0 || held.st_nlink == 0) {
    ops().close(std::exchange(tmp_fd_, -1));
    return {};
  }
  tmp_size_ = held.st_size;
  if (const char* what = not_ours(held)) {
    ops().close(std::exchange(tmp_fd_, -1));
    if (ops().unlinkat(folder_.fd, tmp_name_.c_str(), 0) != 0 && errno != ENOENT)
      return "cannot remove " + tmp_name_ + ", which became " + what + ": " + errno_text(errno);
    notices_.push_back(tmp_name_ + " became " + what + "; dropped it and made it anew");
  }
  return {};
}

// A stale NAME.tmp from a crash is reused (and cut to size when written). Anything else
// found there (a symbolic link, a second name of another file, a device, a FIFO, a file of
// another user) is never written through: whoever can write into the data folder could
// otherwise make the next save overwrite any file the player may write.
std::string AtomicFile::open_temp(bool& made_name) {
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  tmp_fd_ = ops().openat(folder_.fd, tmp_name_.c_str(), kFlags, 0600);
  if (tmp_fd_ < 0 && errno == ENOENT) {
    tmp_fd_ = ops().openat(folder_.fd, tmp_name_.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    made_name = tmp_fd_ >= 0;
  }
  if (tmp_fd_ < 0 && errno != ELOOP) return "cannot create " + tmp_name_ + ": " + errno_text(errno);
  struct stat st {};
  const char* what = tmp_fd_ < 0                     ? "a symbolic link"
                     : ops().fstat(tmp_fd_, &st) != 0 ? "a file that cannot be inspected"
                                                     : not_ours(st);
  tmp_size_ = st.st_size;
  if (!what) return {};
  if (tmp_fd_ >= 0) ops().close(std::exchange(tmp_fd_, -1));
  if (ops().unlinkat(folder_.fd, tmp_name_.c_str(), 0) != 0 && errno != ENOENT)
    return "cannot remove " + tmp_name_ + ", which is " + what + ": " + errno_text(errno);
  notices_.push_back(tmp_name_ + " was " + what + "; removed it and made it anew");
  tmp_fd_ = ops().openat(folder_.fd, tmp_name_.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  if (tmp_fd_ < 0) return "cannot create " + tmp_name_ + ": " + errno_text(errno);
  made_name = true;
  tmp_size_ = 0;
  return {};
}

// The whole text from the start of the file, then the file cut to it. The size is the
// inode's own, read by the fstat just before, not a number remembered from an earlier
// write (another writer may have changed it meanwhile).
std::string AtomicFile::write_temp(std::string_view contents) {
  const char* p = contents.data();
  std::size_t left = contents.size();
  off_t offset = 0;
  while (left > 0) {
    const ssize_t n = ops().pwrite(tmp_fd_, p, left, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot write " + tmp_name_ + ": " + errno_text(errno);
    p += n;
    offset += n;
    left -= static_cast<std::size_t>(n);
  }
  if (tmp_size_ > offset && ops().ftruncate(tmp_fd_, offset) != 0)
    return "cannot cut " + tmp_name_ + " to size: " + errno_text(errno);
  if (durability_ != Durability::None && ops().fdatasync(tmp_fd_) != 0)
    return "cannot flush " + tmp_name_ + ": " + errno_text(errno);
  return {};
}

// Takes the file in place (e.g. the one loaded at start) as the next NAME.tmp once it is
// swapped out, when it is a plain file of ours. Otherwise it is not held: the rename that
// follows replaces its name and leaves whatever it is a name of alone.
// A held one is not checked again here: the exchange only renames it, and it is checked
// as the next NAME.tmp before anything is written into it.
void AtomicFile::adopt_live() {
  if (live_fd_ >= 0 || !exchange_works_) return;
  live_fd_ = ops().openat(folder_.fd, name_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0);
  if (live_fd_ < 0) return;
  struct stat st {};
  const char* what = ops().fstat(live_fd_, &st) != 0 ? "a file that cannot be inspected" : not_ours(st);
  if (!what) return;
  ops().close(std::exchange(live_fd_, -1));
  notices_.push_back(name_ + " was " + what + "; replaced it with a file of its own");
}

StorageResult AtomicFile::put_in_place(bool& made_name, bool* replaced) {
  bool swapped = false;
  adopt_live();
  if (exchange_works_ && live_fd_ >= 0) {
    if (ops().renameat2(folder_.fd, tmp_name_.c_str(), folder_.fd, name_.c_str(), RENAME_EXCHANGE) == 0) {
      std::swap(tmp_fd_, live_fd_);
      swapped = true;
    } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
      exchange_works_ = false;  // this file system cannot swap: plain renames from now on
    } else if (errno != ENOENT) {
      return fail("cannot swap " + tmp_name_ + " with " + name_ + ": " + errno_text(errno));
    }
  }
  if (!swapped) {
    // NAME is missing (or cannot be swapped): a plain rename, which also replaces NAME and
    // takes the name NAME.tmp away.
    if (ops().renameat2(folder_.fd, tmp_name_.c_str(), folder_.fd, name_.c_str(), 0) != 0)
      return fail("cannot rename " + tmp_name_ + " to " + name_ + ": " + errno_text(errno));
    made_name = true;
    if (live_fd_ >= 0) ops().close(live_fd_);
    live_fd_ = -1;
    if (exchange_works_)
      live_fd_ = tmp_fd_;
    else
      ops().close(tmp_fd_);
    tmp_fd_ = -1;
  }
  if (replaced) *replaced = true;

  if (durability_ == Durability::BeforeRename || (durability_ == Durability::Background && made_name)) {
    // A name made or taken away reaches the disk before the next write relies on it.
    if (auto e = sync_folder("a write"); !e.empty())
      return StorageResult::failed(std::move(e));
  } else if (durability_ == Durability::Background) {
    names_unsynced_ = true;  // flushed before the next write, or by the syncer meanwhile
  }
  if (syncer_) syncer_->request(ops(), folder_.fd, name_);
  return StorageResult::done();
}

StorageResult AtomicFile::remove() {
  close_files();
  if (auto why = check_folder(); !why.empty()) return StorageResult::failed(std::move(why));
  if (ops().unlinkat(folder_.fd, tmp_name_.c_str(), 0) != 0 && errno != ENOENT && errno != EISDIR)
    return StorageResult::failed("cannot delete " + tmp_name_ + ": " + errno_text(errno));
  if (ops().unlinkat(folder_.fd, name_.c_str(), 0) != 0 && errno != ENOENT)
    return StorageResult::failed("cannot delete " + name_ + ": " + errno_text(errno));
  if (auto e = sync_folder("a deletion"); !e.empty()) notices_.push_back(e);
  return StorageResult::done();
}

// The first "NAME.corrupt-N" not taken. With `same_as`, a name that is already a second
// name of that file is taken as the answer (`already`): a recovery cut short earlier.
std::optional<std::string> AtomicFile::free_aside_name(const struct stat* same_as, bool& already, std::string& error) {
  already = false;
  for (int n = 1; n < 100000; ++n) {
    const std::string target = name_ + ".corrupt-" + std::to_string(n);
    struct stat st {};
    if (ops().fstatat(folder_.fd, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return target;
      error = "cannot look at " + target + ": " + errno_text(errno);
      return std::nullopt;
    }
    if (same_as && st.st_ino == same_as->st_ino && st.st_dev == same_as->st_dev) {
      already = true;
      return target;
    }
  }
  error = "no free name to move " + name_ + " aside";
  return std::nullopt;
}

StorageResult AtomicFile::keep_aside_and_restore_previous() {
  close_files();
  if (auto why = check_folder(); !why.empty()) return StorageResult::failed(std::move(why));
  struct stat broken {};
  struct stat previous {};
  if (ops().fstatat(folder_.fd, tmp_name_.c_str(), &previous, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(previous.st_mode))
    return StorageResult::failed(tmp_name_ + " is no longer a regular file");
  if (ops().fstatat(folder_.fd, name_.c_str(), &broken, AT_SYMLINK_NOFOLLOW) != 0)
    return StorageResult::failed("cannot look at " + name_ + ": " + errno_text(errno));
  if (!S_ISREG(broken.st_mode)) {
    // A folder or a device has no second name: moved aside first, then NAME.tmp put in
    // its place (the start that finds NAME missing beside a good NAME.tmp ends the job).
    auto moved = move_aside();
    if (!moved.ok()) return moved;
    if (auto put = restore_previous(); !put.ok()) return put;
    return moved;
  }
  bool already = false;
  std::string error;
  const auto target = free_aside_name(&broken, already, error);
  if (!target) return StorageResult::failed(std::move(error));
  if (!already) {
    // linkat never replaces a name: an earlier corrupt copy is never overwritten.
    if (ops().linkat(folder_.fd, name_.c_str(), folder_.fd, target->c_str()) != 0)
      return StorageResult::failed("cannot keep " + name_ + " as " + *target + ": " + errno_text(errno));
    if (auto e = sync_folder("keeping the broken file"); !e.empty()) notices_.push_back(e);
  }
  // One rename replaces the broken NAME with NAME.tmp: there is a NAME at every moment.
  if (ops().renameat2(folder_.fd, tmp_name_.c_str(), folder_.fd, name_.c_str(), 0) != 0)
    return StorageResult::failed("cannot rename " + tmp_name_ + " to " + name_ + ": " + errno_text(errno));
  if (auto e = sync_folder("restoring the version before"); !e.empty()) notices_.push_back(e);
  return StorageResult::done(*target);
}

StorageResult AtomicFile::restore_previous() {
  close_files();
  if (auto why = check_folder(); !why.empty()) return StorageResult::failed(std::move(why));
  struct stat st {};
  if (ops().fstatat(folder_.fd, tmp_name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
    return StorageResult::failed(tmp_name_ + " is no longer a regular file");
  // NOREPLACE: should anything have taken NAME's place since it was found missing, it is
  // not overwritten.
  int rc = ops().renameat2(folder_.fd, tmp_name_.c_str(), folder_.fd, name_.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    struct stat there {};
    if (ops().fstatat(folder_.fd, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
      errno = EEXIST;
    else
      rc = ops().renameat2(folder_.fd, tmp_name_.c_str(), folder_.fd, name_.c_str(), 0);
  }
  if (rc != 0) return StorageResult::failed("cannot rename " + tmp_name_ + " to " + name_ + ": " + errno_text(errno));
  if (auto e = sync_folder("restoring the version before"); !e.empty()) notices_.push_back(e);
  return StorageResult::done();
}

std::vector<std::string> AtomicFile::take_notices() { return std::exchange(notices_, {}); }

StorageResult AtomicFile::move_aside() {
  close_files();
  if (auto why = check_folder(); !why.empty()) return StorageResult::failed(std::move(why));
  for (int n = 1; n < 100000; ++n) {
    const std::string target = name_ + ".corrupt-" + std::to_string(n);
    // RENAME_NOREPLACE: never overwrite an earlier corrupt copy, even in a race.
    if (ops().renameat2(folder_.fd, name_.c_str(), folder_.fd, target.c_str(), RENAME_NOREPLACE) == 0) {
      if (auto e = sync_folder("moving a file aside"); !e.empty()) notices_.push_back(e);
      return StorageResult::done(target);
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without RENAME_NOREPLACE: check, then rename.
      struct stat st {};
      if (ops().fstatat(folder_.fd, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
      if (ops().renameat2(folder_.fd, name_.c_str(), folder_.fd, target.c_str(), 0) == 0)
        return StorageResult::done(target);
    }
    return StorageResult::failed("cannot rename " + name_ + " to " + target + ": " + errno_text(errno));
  }
  return StorageResult::failed("no free name to move " + name_ + " aside");
}

}  // namespace tp
