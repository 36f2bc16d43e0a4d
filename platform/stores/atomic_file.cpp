// Write beside, flush, rename; fsync off the frame; moving a broken file aside.
// The reasoning for each step is at the top of atomic_file.h.
#include "platform/stores/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tp {
namespace {

constexpr off_t kMaxFileSize = 1 << 20;  // the stores hold a few dozen keys

std::string errno_text(int err) { return std::strerror(err); }

// A plain file of ours: regular, one name, our user. Anything else in place of a store's
// file may be a link to someone's file, which a write through it would overwrite.
const char* not_ours(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (st.st_nlink > 1) return "a second name of another file";
  if (st.st_uid != ::geteuid()) return "a file of another user";
  return nullptr;
}

// fsync of a file or folder by name. Returns "" or the reason; a missing file is fine.
std::string fsync_path(const std::filesystem::path& p, bool directory) {
  const int fd = ::open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return "cannot open " + p.filename().string() + " to flush it: " + errno_text(errno);
  }
  std::string error;
  if (::fsync(fd) != 0)
    error = "flushing " + (directory ? std::string("the data folder") : p.filename().string()) +
            " to the disk failed: " + errno_text(errno);
  ::close(fd);
  return error;
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
  auto parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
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

void BackgroundSyncer::request(const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    last_request_ = Clock::now();
    if (pending_.empty()) first_request_ = last_request_;
    if (!pending_.insert(file).second) return;  // already waiting: nothing to wake for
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
    std::set<std::filesystem::path> folders;
    for (const auto& file : batch) {
      if (auto e = fsync_path(file, false); !e.empty()) errors.push_back(std::move(e));
      folders.insert(folder_of(file));
    }
    for (const auto& folder : folders)
      if (auto e = fsync_path(folder, true); !e.empty()) errors.push_back(std::move(e));
    lock.lock();
    busy_ = false;
    for (auto& e : errors) errors_.push_back(std::move(e));
    if (pending_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

// ---------------------------------------------------------------------------------------
AtomicFile::AtomicFile(std::filesystem::path path, Durability durability, BackgroundSyncer* syncer)
    : path_(std::move(path)), durability_(durability), syncer_(syncer) {
  tmp_path_ = path_;
  tmp_path_ += ".tmp";
  if (durability_ == Durability::Background && syncer_ == nullptr) durability_ = Durability::None;
}

AtomicFile::~AtomicFile() { close_files(); }

void AtomicFile::close_files() {
  if (tmp_fd_ >= 0) ::close(tmp_fd_);
  if (live_fd_ >= 0) ::close(live_fd_);
  tmp_fd_ = live_fd_ = -1;
}

AtomicFile::ReadResult AtomicFile::read() const { return read_file(path_, true); }
// Never through a link: what is recovered from NAME.tmp must be a file of ours.
AtomicFile::ReadResult AtomicFile::read_previous() const { return read_file(tmp_path_, false); }

AtomicFile::ReadResult AtomicFile::read_file(const std::filesystem::path& file, bool follow_links) {
  const std::string name = file.filename().string();
  // O_NONBLOCK: opening a FIFO planted in place of the file must not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    // ENOTDIR: the data folder itself is unusable, which the stores report on their own.
    if (errno == ENOENT || errno == ENOTDIR) return {ReadResult::Status::Missing, {}, {}};
    if (errno == ELOOP) return {ReadResult::Status::Error, {}, name + " is a symbolic link"};
    const int err = errno;
    // A folder that cannot be searched hides whether the file is there at all.
    const auto folder = folder_of(file);
    if (err == EACCES && ::access(folder.c_str(), X_OK) != 0)
      return {
          ReadResult::Status::Unreadable, {}, "cannot look into the data folder for " + name + ": " + errno_text(err)};
    return {ReadResult::Status::Unreadable, {}, "cannot open " + name + ": " + errno_text(err)};
  }
  struct stat st {};
  std::string error;
  std::string contents;
  auto status = ReadResult::Status::Error;
  if (::fstat(fd, &st) != 0) {
    error = "cannot inspect " + name + ": " + errno_text(errno);
    status = ReadResult::Status::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    error = name + " is not a regular file";
  } else if (st.st_size > kMaxFileSize) {
    error = name + " is too large (" + std::to_string(st.st_size) + " bytes)";
  } else {
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) {
        error = "cannot read " + name + ": " + errno_text(errno);
        status = ReadResult::Status::Unreadable;
        break;
      }
      if (n == 0) break;
      contents.append(buf, static_cast<std::size_t>(n));
      if (contents.size() > static_cast<std::size_t>(kMaxFileSize)) {
        error = name + " is too large";
        break;
      }
    }
  }
  ::close(fd);
  if (!error.empty()) return {status, {}, error};
  return {ReadResult::Status::Ok, std::move(contents), {}};
}

AtomicFile::WriteResult AtomicFile::fail(std::string error) {
  // Start again from scratch next time; removing NAME.tmp frees the space on a full disk
  // (and fails harmlessly where NAME.tmp is a folder).
  close_files();
  ::unlink(tmp_path_.c_str());
  return {std::move(error), false};
}

AtomicFile::WriteResult AtomicFile::write(std::string_view contents) {
  if (auto e = check_held_temp(); !e.empty()) return fail(std::move(e));
  if (tmp_fd_ < 0)
    if (auto e = open_temp(); !e.empty()) return fail(std::move(e));
  if (auto e = write_temp(contents); !e.empty()) return fail(std::move(e));
  return put_in_place();
}

// Write only into an inode that is still ours under its one name: should NAME.tmp have
// been removed or replaced from outside, the inode held has no name left and NAME.tmp is
// opened afresh; should it have gained a second name, whoever made it could read or be
// written through it, so it is dropped and made anew. One fstat; a stat of the name as
// well would cost a fifth of the write.
std::string AtomicFile::check_held_temp() {
  if (tmp_fd_ < 0) return {};
  struct stat held {};
  if (::fstat(tmp_fd_, &held) != 0 || held.st_nlink == 0) {
    ::close(std::exchange(tmp_fd_, -1));
    return {};
  }
  tmp_size_ = held.st_size;
  if (const char* what = not_ours(held)) {
    ::close(std::exchange(tmp_fd_, -1));
    const std::string tmp_name = tmp_path_.filename().string();
    if (::unlink(tmp_path_.c_str()) != 0 && errno != ENOENT)
      return "cannot remove " + tmp_name + ", which became " + what + ": " + errno_text(errno);
    notices_.push_back(tmp_name + " became " + what + "; dropped it and made it anew");
  }
  return {};
}

// A stale NAME.tmp from a crash is reused (and cut to size when written). Anything else
// found there (a symbolic link, a second name of another file, a device, a FIFO, a file of
// another user) is never written through: whoever can write into the data folder could
// otherwise make the next save overwrite any file the player may write.
std::string AtomicFile::open_temp() {
  const std::string tmp_name = tmp_path_.filename().string();
  tmp_fd_ = ::open(tmp_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (tmp_fd_ < 0 && errno != ELOOP) return "cannot create " + tmp_name + ": " + errno_text(errno);
  struct stat st {};
  const char* what = tmp_fd_ < 0                  ? "a symbolic link"
                     : ::fstat(tmp_fd_, &st) != 0 ? "a file that cannot be inspected"
                                                  : not_ours(st);
  tmp_size_ = st.st_size;
  if (!what) return {};
  if (tmp_fd_ >= 0) ::close(std::exchange(tmp_fd_, -1));
  if (::unlink(tmp_path_.c_str()) != 0 && errno != ENOENT)
    return "cannot remove " + tmp_name + ", which is " + what + ": " + errno_text(errno);
  notices_.push_back(tmp_name + " was " + what + "; removed it and made it anew");
  tmp_fd_ = ::open(tmp_path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (tmp_fd_ < 0) return "cannot create " + tmp_name + ": " + errno_text(errno);
  tmp_size_ = 0;
  return {};
}

// The whole text from the start of the file, then the file cut to it. The size is the
// inode's own, read by the fstat just before, not a number remembered from an earlier
// write (another writer may have changed it meanwhile).
std::string AtomicFile::write_temp(std::string_view contents) {
  const std::string tmp_name = tmp_path_.filename().string();
  const char* p = contents.data();
  std::size_t left = contents.size();
  off_t offset = 0;
  while (left > 0) {
    const ssize_t n = ::pwrite(tmp_fd_, p, left, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot write " + tmp_name + ": " + errno_text(errno);
    p += n;
    offset += n;
    left -= static_cast<std::size_t>(n);
  }
  if (tmp_size_ > offset && ::ftruncate(tmp_fd_, offset) != 0)
    return "cannot cut " + tmp_name + " to size: " + errno_text(errno);
  if (durability_ == Durability::BeforeRename && ::fdatasync(tmp_fd_) != 0)
    return "cannot flush " + tmp_name + ": " + errno_text(errno);
  return {};
}

// Takes the file in place (e.g. the one loaded at start) as the next NAME.tmp once it is
// swapped out, when it is a plain file of ours. Otherwise it is not held: the rename that
// follows replaces its name and leaves whatever it is a name of alone.
// A held one is not checked again here: the exchange only renames it, and it is checked
// as the next NAME.tmp before anything is written into it.
void AtomicFile::adopt_live() {
  if (live_fd_ >= 0) return;
  live_fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (live_fd_ < 0) return;
  struct stat st {};
  const char* what = ::fstat(live_fd_, &st) != 0 ? "a file that cannot be inspected" : not_ours(st);
  if (!what) return;
  ::close(std::exchange(live_fd_, -1));
  notices_.push_back(name() + " was " + what + "; replaced it with a file of its own");
}

AtomicFile::WriteResult AtomicFile::put_in_place() {
  const std::string tmp_name = tmp_path_.filename().string();
  bool swapped = false;
  if (exchange_works_) adopt_live();
  if (exchange_works_ && live_fd_ >= 0) {
    if (::renameat2(AT_FDCWD, tmp_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
      std::swap(tmp_fd_, live_fd_);
      swapped = true;
    } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
      exchange_works_ = false;  // this file system cannot swap: plain renames from now on
    } else if (errno != ENOENT) {
      return fail("cannot swap " + tmp_name + " with " + name() + ": " + errno_text(errno));
    }
  }
  if (!swapped) {
    // NAME is missing (or cannot be swapped): a plain rename, which also replaces NAME.
    if (::rename(tmp_path_.c_str(), path_.c_str()) != 0)
      return fail("cannot rename " + tmp_name + " to " + name() + ": " + errno_text(errno));
    if (live_fd_ >= 0) ::close(live_fd_);
    live_fd_ = -1;
    if (exchange_works_)
      live_fd_ = tmp_fd_;
    else
      ::close(tmp_fd_);
    tmp_fd_ = -1;
  }

  if (durability_ == Durability::BeforeRename) return {fsync_path(folder_of(path_), true), true};
  if (durability_ == Durability::Background) syncer_->request(path_);
  return {{}, true};
}

std::string AtomicFile::remove() {
  close_files();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return "cannot delete " + name() + ": " + errno_text(errno);
  ::unlink(tmp_path_.c_str());
  if (durability_ == Durability::BeforeRename) return fsync_path(folder_of(path_), true);
  if (durability_ == Durability::Background) syncer_->request(path_);  // flushes the folder
  return {};
}

bool AtomicFile::restore_previous(std::string* error) {
  close_files();
  struct stat st {};
  if (::lstat(tmp_path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = tmp_path_.filename().string() + " is no longer a regular file";
    return false;
  }
  // NOREPLACE: NAME was just moved aside; should anything have taken its place since,
  // it is not overwritten.
  int rc = ::renameat2(AT_FDCWD, tmp_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec)))
      errno = EEXIST;
    else
      rc = ::rename(tmp_path_.c_str(), path_.c_str());
  }
  if (rc != 0) {
    if (error) *error = "cannot rename " + tmp_path_.filename().string() + " to " + name() + ": " + errno_text(errno);
    return false;
  }
  if (durability_ != Durability::None) {
    if (auto e = fsync_path(path_, false); !e.empty()) notices_.push_back(e);
    if (auto e = fsync_path(folder_of(path_), true); !e.empty()) notices_.push_back(e);
  }
  return true;
}

std::vector<std::string> AtomicFile::take_notices() { return std::exchange(notices_, {}); }

std::optional<std::string> AtomicFile::move_aside(std::string* error) {
  close_files();
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path target = path_;
    target += ".corrupt-" + std::to_string(n);
    // RENAME_NOREPLACE: never overwrite an earlier corrupt copy, even in a race.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      if (durability_ != Durability::None) fsync_path(folder_of(path_), true);
      return target.filename().string();
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without RENAME_NOREPLACE: check, then rename.
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
      if (::rename(path_.c_str(), target.c_str()) == 0) return target.filename().string();
    }
    if (error) *error = "cannot rename " + name() + " to " + target.filename().string() + ": " + errno_text(errno);
    return std::nullopt;
  }
  if (error) *error = "no free name to move " + name() + " aside";
  return std::nullopt;
}

}  // namespace tp
