// Making the data folder and taking its lock, before any store reads it.
#include "platform/stores/data_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/system/notices.h"

namespace tp {
namespace {

// Opens the lock file in `dir`, making it when missing. Never through a planted symbolic
// link or special file: those are removed and the file made anew (no other copy can hold
// a lock on them, since every copy opens it this way). -1 with errno on failure.
int open_lock_file(int dir) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::openat(dir, DataFolder::kLockFileName,
                            O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0 && errno != ELOOP) return -1;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    if (::unlinkat(dir, DataFolder::kLockFileName, 0) != 0 && errno != ENOENT) return -1;
  }
  errno = EEXIST;
  return -1;
}

std::string folder_check(int dir_fd, int lock_fd) {
  struct stat dir {};
  if (::fstat(dir_fd, &dir) != 0 || dir.st_nlink == 0)
    return "the data folder was deleted while the game ran; nothing more is written there";
  struct stat held {};
  struct stat named {};
  if (::fstat(lock_fd, &held) != 0 || ::fstatat(dir_fd, DataFolder::kLockFileName, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      held.st_ino != named.st_ino || held.st_dev != named.st_dev)
    return "the data folder's lock file was replaced while the game ran; nothing more is written there";
  return {};
}

}  // namespace

std::string make_private_folder(const std::filesystem::path& dir) {
  std::filesystem::path p = dir;
  if (p.filename().empty() && p.has_parent_path()) p = p.parent_path();  // "a/b/" is "a/b"
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return {};
  if (p.has_parent_path() && p.parent_path() != p)
    if (auto e = make_private_folder(p.parent_path()); !e.empty()) return e;
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  if (!std::filesystem::is_directory(p, ec)) return std::strerror(ENOTDIR);
  return {};
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : dir_fd_(std::exchange(other.dir_fd_, -1)),
      lock_fd_(std::exchange(other.lock_fd_, -1)),
      access_(other.access_),
      why_(std::move(other.why_)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  if (this != &other) {
    if (lock_fd_ >= 0) ::close(lock_fd_);
    if (dir_fd_ >= 0) ::close(dir_fd_);
    dir_fd_ = std::exchange(other.dir_fd_, -1);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
    access_ = other.access_;
    why_ = std::move(other.why_);
  }
  return *this;
}

DataFolder::~DataFolder() {
  if (lock_fd_ >= 0) ::close(lock_fd_);  // closing the last descriptor lets go of the flock
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

StoreFolder DataFolder::store_folder() const {
  StoreFolder folder{&system_file_ops(), dir_fd_, {}};
  if (access_ == FolderAccess::Write)
    folder.check = [dir = dir_fd_, lock = lock_fd_] { return folder_check(dir, lock); };
  return folder;
}

std::string DataFolder::still_ours() const {
  if (access_ != FolderAccess::Write) return why_;
  return folder_check(dir_fd_, lock_fd_);
}

DataFolder DataFolder::open(const std::filesystem::path& dir, EventLog& events, PlayerNotices* notices) {
  DataFolder folder;
  const std::string shown = dir.string();
  auto refuse = [&](FolderAccess access, NoticeKind kind, std::string why) {
    folder.access_ = access;
    folder.why_ = std::move(why);
    events.log("data folder: " + folder.why_ + "; progress is kept in memory only and nothing is written there");
    if (notices) notices->post({kind, folder.why_, {}});
    return std::move(folder);
  };

  if (auto e = make_private_folder(dir); !e.empty())
    return refuse(FolderAccess::None, NoticeKind::FolderUnwritable, "cannot create " + shown + " (" + e + ")");
  if (::access(dir.c_str(), X_OK) != 0)
    return refuse(FolderAccess::None, NoticeKind::FolderUnwritable,
                  "cannot open " + shown + " (" + std::strerror(errno) + ")");
  // O_PATH: a folder that may be searched but not listed still serves.
  folder.dir_fd_ = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder.dir_fd_ < 0)
    return refuse(FolderAccess::None, NoticeKind::FolderUnwritable,
                  "cannot open " + shown + " (" + std::strerror(errno) + ")");

  folder.lock_fd_ = open_lock_file(folder.dir_fd_);
  if (folder.lock_fd_ < 0)
    return refuse(FolderAccess::ReadOnly, NoticeKind::FolderUnwritable,
                  "cannot make the lock file in " + shown + " (" + std::strerror(errno) + ")");
  if (::flock(folder.lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(std::exchange(folder.lock_fd_, -1));
    if (err == EWOULDBLOCK)
      return refuse(FolderAccess::ReadOnly, NoticeKind::OtherCopy,
                    "another copy of the game is using the data folder " + shown);
    return refuse(FolderAccess::ReadOnly, NoticeKind::FolderUnwritable,
                  "cannot lock " + shown + " (" + std::strerror(err) + ")");
  }
  // The lock file may be left from a run when the folder was still writable.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0)
    return refuse(FolderAccess::ReadOnly, NoticeKind::FolderUnwritable,
                  "cannot write to " + shown + " (" + std::strerror(errno) + ")");
  folder.access_ = FolderAccess::Write;
  return folder;
}

}  // namespace tp
