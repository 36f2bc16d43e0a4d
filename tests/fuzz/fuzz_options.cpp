// Fuzzing the command line: the input split at NUL bytes is the argument list. Every
// list is a set of options or a one-line error; nothing throws or crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    args.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  const tp::app::ParsedOptions parsed = tp::app::parse_options(args);
  if (!parsed.ok() && parsed.error.find('\n') != std::string::npos) std::abort();  // one line
  return 0;
}
