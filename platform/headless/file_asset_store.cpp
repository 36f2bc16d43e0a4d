// Reading data files from the assets folder.
#include "platform/headless/file_asset_store.h"

#include <fstream>
#include <sstream>

namespace tp {

std::optional<std::string> FileAssetStore::read_text(std::string_view relative_path) const {
  const std::filesystem::path rel(relative_path);
  if (rel.empty() || rel.is_absolute()) return std::nullopt;
  // Every part is compared, so even "a/../b", which would stay inside the folder, reads as
  // missing.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  // Binary mode keeps line endings as stored, with no translation on Windows.
  std::ifstream in(root_ / rel, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace tp
