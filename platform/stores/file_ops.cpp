// The stores' file operations as the system's own calls.
#include "platform/stores/file_ops.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tp {
namespace {

// Passes each file operation straight to the system call of the same name, through one shared
// object without state. The leading :: is needed, since the plain name would find the member
// itself. Nothing is retried or completed here: short reads and writes, interrupted calls and
// errno reach the caller as the system left them.
class SystemFileOps final : public FileOps {
 public:
  int openat(int dir, const char* name, int flags, mode_t mode) override { return ::openat(dir, name, flags, mode); }
  int close(int fd) override { return ::close(fd); }
  int fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
  int fstatat(int dir, const char* name, struct stat* st, int flags) override {
    return ::fstatat(dir, name, st, flags);
  }
  ssize_t read(int fd, void* buf, std::size_t n) override { return ::read(fd, buf, n); }
  ssize_t pwrite(int fd, const void* buf, std::size_t n, off_t offset) override { return ::pwrite(fd, buf, n, offset); }
  int ftruncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
  int fsync(int fd) override { return ::fsync(fd); }
  int fdatasync(int fd) override { return ::fdatasync(fd); }
  int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) override {
    return ::renameat2(from_dir, from, to_dir, to, flags);
  }
  int linkat(int from_dir, const char* from, int to_dir, const char* to) override {
    // With flags 0 a symbolic link is linked itself, not its target; an existing `to` fails with
    // EEXIST and is never replaced.
    return ::linkat(from_dir, from, to_dir, to, 0);
  }
  int unlinkat(int dir, const char* name, int flags) override { return ::unlinkat(dir, name, flags); }
  int faccessat(int dir, const char* name, int mode, int flags) override { return ::faccessat(dir, name, mode, flags); }
};

}  // namespace

// The object is built on the first call, which C++ makes safe across threads; callers borrow it
// and must not delete it.
FileOps& system_file_ops() {
  // Stateless: one shared table serves every store.
  static SystemFileOps ops;
  return ops;
}

}  // namespace tp
