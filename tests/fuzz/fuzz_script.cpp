// Fuzzing the runner's script lines and selectors: every line is a command or a refusal
// with a message, and every selector parses or says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto is_extra = [](std::string_view word) { return word == "solve"; };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const tp::script::LineResult r = tp::script::parse_line(line, is_extra);
    if (r.error && r.error->empty()) std::abort();
    if (r.error && r.command) std::abort();
    std::string why;
    const auto selector = tp::script::parse_selector(line, why);
    if (!selector && why.empty()) std::abort();
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return 0;
}
