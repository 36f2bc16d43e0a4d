// Reading data files from the assets folder.
#include "platform/stores/file_asset_store.h"

namespace tp {

// Checks the path by its text alone, then reads below root_; read_text() drops the reason.
FileText FileAssetStore::read(std::string_view relative_path) const {
  const std::filesystem::path rel(relative_path);
  bool outside = rel.empty() || rel.is_absolute();
  // Whole parts are compared: "a/../b.json" is refused although it stays inside, while "a..b.json"
  // passes.
  for (const auto& part : rel)
    if (part == "..") outside = true;
  if (outside) return {std::nullopt, std::string(relative_path) + " is outside the assets folder", true};
  return read_regular_file(root_ / rel, kMaxBytes, rel.generic_string());
}

std::optional<std::string> FileAssetStore::read_text(std::string_view relative_path) const {
  return read(relative_path).text;
}

}  // namespace tp
