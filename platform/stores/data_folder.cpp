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

// Opens the lock file, making it when missing. Never through a planted symbolic link or
// special file: those are removed and the file made anew (no other copy can hold a
// lock on them, since every copy opens it this way). -1 with errno on failure.
int open_lock_file(const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0 && errno != ELOOP) return -1;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

DataFolder::DataFolder(DataFolder&& other) noexcept
    : lock_fd_(std::exchange(other.lock_fd_, -1)), access_(other.access_), why_(std::move(other.why_)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  if (this != &other) {
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
    access_ = other.access_;
    why_ = std::move(other.why_);
  }
  return *this;
}

DataFolder::~DataFolder() {
  if (lock_fd_ >= 0) ::close(lock_fd_);  // closing the last descriptor lets go of the flock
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

  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    std::error_code again;
    if (ec || !std::filesystem::is_directory(dir, again))
      return refuse(FolderAccess::None, NoticeKind::FolderUnwritable,
                    "cannot create " + shown + " (" + (ec ? ec.message() : std::string("not a folder")) + ")");
  }
  if (::access(dir.c_str(), X_OK) != 0)
    return refuse(FolderAccess::None, NoticeKind::FolderUnwritable,
                  "cannot open " + shown + " (" + std::strerror(errno) + ")");

  folder.lock_fd_ = open_lock_file(dir / kLockFileName);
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
