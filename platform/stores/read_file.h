// Reading a whole data file the game did not write: only a regular file of bounded size.
// A FIFO, a device or a folder put in its place is an error naming it, instead of a start
// that waits for a writer forever or reads /dev/zero until memory runs out.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tp {

struct FileText {
  std::optional<std::string> text;  // the contents, or nothing with `error`
  std::string error;                // "settings.json is not a regular file", ...
  bool missing = false;             // no such file (also set with `error`)
};

// Reads `file` when it is a regular file of at most `max_bytes`; errors name the file by
// `name` (its file name when empty).
FileText read_regular_file(const std::filesystem::path& file, std::size_t max_bytes, const std::string& name = {});

}  // namespace tp
