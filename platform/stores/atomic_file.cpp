// Write beside, flush, rename; fsync off the frame; moving a broken file aside.
// The reasoning for each step is at the top of atomic_file.h.
#include "platform/stores/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace tp {
namespace {

constexpr off_t kMaxFileSize = 1 << 20;  // the stores hold a few dozen keys
constexpr off_t kMaxPadding = 256;

std::string errno_text(int err) { return std::strerror(err); }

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
BackgroundSyncer::BackgroundSyncer(std::chrono::microseconds quiet,
                                   std::chrono::microseconds max_delay)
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
AtomicFile::AtomicFile(std::filesystem::path path, Durability durability,
                       BackgroundSyncer* syncer)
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
  tmp_size_ = live_size_ = 0;
}

AtomicFile::ReadResult AtomicFile::read() const { return read_file(path_, true); }
// Never through a link: what is recovered from NAME.tmp must be a file of ours.
AtomicFile::ReadResult AtomicFile::read_previous() const { return read_file(tmp_path_, false); }

AtomicFile::ReadResult AtomicFile::read_file(const std::filesystem::path& file, bool follow_links) {
  const std::string name = file.filename().string();
  // O_NONBLOCK: opening a FIFO planted in place of the file must not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                          (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    // ENOTDIR: the data folder itself is unusable, which the stores report on their own.
    if (errno == ENOENT || errno == ENOTDIR) return {ReadResult::Status::Missing, {}, {}};
    if (errno == ELOOP) return {ReadResult::Status::Error, {}, name + " is a symbolic link"};
    return {ReadResult::Status::Error, {}, "cannot open " + name + ": " + errno_text(errno)};
  }
  struct stat st {};
  std::string error;
  std::string contents;
  if (::fstat(fd, &st) != 0) {
    error = "cannot inspect " + name + ": " + errno_text(errno);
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
  if (!error.empty()) return {ReadResult::Status::Error, {}, error};
  return {ReadResult::Status::Ok, std::move(contents), {}};
}

std::string AtomicFile::fail(std::string error) {
  // Start again from scratch next time; removing NAME.tmp frees the space on a full disk
  // (and fails harmlessly where NAME.tmp is a folder).
  close_files();
  ::unlink(tmp_path_.c_str());
  return error;
}

std::string AtomicFile::write(std::string_view contents) {
  const std::string tmp_name = tmp_path_.filename().string();
  if (tmp_fd_ >= 0) {
    // Write only into an inode that still has a name: should NAME.tmp have been removed or
    // replaced from outside, the one held has no link left, so open NAME.tmp afresh. One
    // fstat; a stat of the name as well would cost a fifth of the write.
    struct stat held {};
    if (::fstat(tmp_fd_, &held) != 0 || held.st_nlink == 0) {
      ::close(tmp_fd_);
      tmp_fd_ = -1;
    }
  }
  if (tmp_fd_ < 0) {
    // A stale NAME.tmp from a crash is reused and cut to size below. Anything else found
    // there (a symbolic link, a second name of another file, a device, a FIFO, a file of
    // another user) is never written through: whoever can write into the data folder
    // could otherwise make the next save overwrite any file the player may write.
    tmp_fd_ = ::open(tmp_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (tmp_fd_ < 0 && errno != ELOOP) return fail("cannot create " + tmp_name + ": " + errno_text(errno));
    struct stat st {};
    const bool ours = tmp_fd_ >= 0 && ::fstat(tmp_fd_, &st) == 0 && S_ISREG(st.st_mode) &&
                      st.st_nlink == 1 && st.st_uid == ::geteuid();
    if (!ours) {
      const std::string what = tmp_fd_ < 0              ? "a symbolic link"
                               : !S_ISREG(st.st_mode)   ? "not a regular file"
                               : st.st_nlink != 1       ? "a second name of another file"
                                                        : "a file of another user";
      if (tmp_fd_ >= 0) ::close(tmp_fd_);
      tmp_fd_ = -1;
      if (::unlink(tmp_path_.c_str()) != 0 && errno != ENOENT)
        return fail("cannot remove " + tmp_name + ", which is " + what + ": " + errno_text(errno));
      notices_.push_back(tmp_name + " was " + what + "; removed it and made it anew");
      tmp_fd_ = ::open(tmp_path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (tmp_fd_ < 0) return fail("cannot create " + tmp_name + ": " + errno_text(errno));
      st.st_size = 0;
    }
    tmp_size_ = st.st_size;
  }

  // A shorter text than the one in that inode is padded with spaces (JSON whitespace)
  // instead of cutting the file: saves an ftruncate on most writes. Only long shrinks cut.
  std::string padded;
  if (tmp_size_ > static_cast<off_t>(contents.size()) &&
      tmp_size_ - static_cast<off_t>(contents.size()) <= kMaxPadding) {
    padded.reserve(static_cast<std::size_t>(tmp_size_));
    padded.append(contents.substr(0, contents.size() - (contents.ends_with('\n') ? 1 : 0)));
    padded.append(static_cast<std::size_t>(tmp_size_) - padded.size() - 1, ' ');
    padded.push_back('\n');
    contents = padded;
  }
  const char* p = contents.data();
  std::size_t left = contents.size();
  off_t offset = 0;
  while (left > 0) {
    const ssize_t n = ::pwrite(tmp_fd_, p, left, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write " + tmp_name + ": " + errno_text(errno));
    p += n;
    offset += n;
    left -= static_cast<std::size_t>(n);
  }
  const auto size = static_cast<off_t>(contents.size());
  if (tmp_size_ > size && ::ftruncate(tmp_fd_, size) != 0)
    return fail("cannot cut " + tmp_name + " to size: " + errno_text(errno));
  tmp_size_ = size;
  if (durability_ == Durability::BeforeRename && ::fdatasync(tmp_fd_) != 0)
    return fail("cannot flush " + tmp_name + ": " + errno_text(errno));

  bool swapped = false;
  if (exchange_works_ && live_fd_ < 0) {
    // Adopt the file in place (e.g. the one loaded at start) for the next write.
    live_fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    struct stat st {};
    if (live_fd_ >= 0 && (::fstat(live_fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(live_fd_);
      live_fd_ = -1;
    }
    live_size_ = st.st_size;
  }
  if (exchange_works_ && live_fd_ >= 0) {
    if (::renameat2(AT_FDCWD, tmp_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
      std::swap(tmp_fd_, live_fd_);
      std::swap(tmp_size_, live_size_);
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
    if (exchange_works_) {
      live_fd_ = tmp_fd_;
      live_size_ = tmp_size_;
    } else {
      ::close(tmp_fd_);
    }
    tmp_fd_ = -1;
    tmp_size_ = 0;
  }

  if (durability_ == Durability::BeforeRename) return fsync_path(folder_of(path_), true);
  if (durability_ == Durability::Background) syncer_->request(path_);
  return {};
}

std::string AtomicFile::remove() {
  close_files();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
    return "cannot delete " + name() + ": " + errno_text(errno);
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
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) errno = EEXIST;
    else rc = ::rename(tmp_path_.c_str(), path_.c_str());
  }
  if (rc != 0) {
    if (error) *error = "cannot rename " + tmp_path_.filename().string() + " to " + name() + ": " +
                        errno_text(errno);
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
    if (error) *error = "cannot rename " + name() + " to " + target.filename().string() + ": " +
                        errno_text(errno);
    return std::nullopt;
  }
  if (error) *error = "no free name to move " + name() + " aside";
  return std::nullopt;
}

}  // namespace tp
