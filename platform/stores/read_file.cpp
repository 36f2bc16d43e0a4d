// Whole-file reads that refuse anything but a regular file of bounded size.
#include "platform/stores/read_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {

// A finished call sets exactly one of text and error. The text is handed over only at end of file,
// so a read that fails or outgrows the limit halfway returns no partial contents.
FileText read_regular_file(const std::filesystem::path& file, std::size_t max_bytes, const std::string& name_given) {
  const std::string name = name_given.empty() ? file.filename().string() : name_given;
  FileText out;
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist there
    // either and counts as missing too.
    out.missing = errno == ENOENT || errno == ENOTDIR;
    out.error = "cannot open " + name + ": " + std::strerror(errno);
    return out;
  }
  struct stat st {};
  // The check goes through the open descriptor, not the path, so the file inspected is the one
  // read below even if the path is replaced in between.
  if (::fstat(fd, &st) != 0) {
    out.error = "cannot inspect " + name + ": " + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    out.error = name + " is a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    out.error = name + " is not a regular file";
  } else if (static_cast<std::size_t>(st.st_size) > max_bytes) {
    out.error =
        name + " is too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(max_bytes) + ")";
  } else {
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) {
        out.error = "cannot read " + name + ": " + std::strerror(errno);
        break;
      }
      if (n == 0) {
        out.text = std::move(text);
        break;
      }
      text.append(buf, static_cast<std::size_t>(n));
      // A file of exactly max_bytes passes both checks. Testing after each append keeps the
      // overshoot in memory below one buffer, 16384 bytes.
      if (text.size() > max_bytes) {  // grew while being read
        out.error = name + " is too large (more than " + std::to_string(max_bytes) + " bytes)";
        break;
      }
    }
  }
  ::close(fd);
  return out;
}

}  // namespace tp
