// The file-system calls of the stores' files, behind one small table, so that a test can
// record them and replay what a power cut would leave (tests/unit/power_cut_test.cpp).
// Every call names files relative to a folder descriptor: a store writes only into the
// folder it opened (and locked), even when that folder is deleted or replaced by path.
// The answers are the system's: -1 with errno on failure.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace tp {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int openat(int dir, const char* name, int flags, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  virtual int fstat(int fd, struct stat* st) = 0;
  virtual int fstatat(int dir, const char* name, struct stat* st, int flags) = 0;
  virtual ssize_t read(int fd, void* buf, std::size_t n) = 0;
  virtual ssize_t pwrite(int fd, const void* buf, std::size_t n, off_t offset) = 0;
  virtual int ftruncate(int fd, off_t length) = 0;
  virtual int fsync(int fd) = 0;
  virtual int fdatasync(int fd) = 0;
  // flags: 0, RENAME_NOREPLACE or RENAME_EXCHANGE.
  virtual int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) = 0;
  virtual int linkat(int from_dir, const char* from, int to_dir, const char* to) = 0;
  virtual int unlinkat(int dir, const char* name, int flags) = 0;
  virtual int faccessat(int dir, const char* name, int mode, int flags) = 0;
};

// The real system calls.
FileOps& system_file_ops();

}  // namespace tp
