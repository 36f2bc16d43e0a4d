// renameat2 for the browser build, whose libc has none. The engine's atomic file swap
// and its moving aside ask for it and, told the system cannot (ENOSYS), use plain
// renames instead. Nothing in the browser writes a file through it (the stores live in
// the page's storage); it is built because the engine's stores link it.
#pragma once

#include <cerrno>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

inline int renameat2(int, const char*, int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}
