// Data files read from an assets folder on disk (the headless runner, the desktop game,
// and the browser's files built into the program). Paths are relative to the folder; a
// path that climbs out of it reads as missing.
#pragma once

#include <filesystem>

#include "platform/stores/read_file.h"
#include "platform/system/assets.h"

namespace tp {

class FileAssetStore final : public AssetStore {
 public:
  explicit FileAssetStore(std::filesystem::path root) : root_(std::move(root)) {}
  // Data files are small; anything larger, or not a regular file, is refused.
  static constexpr std::size_t kMaxBytes = 8u << 20;
  std::optional<std::string> read_text(std::string_view relative_path) const override;
  // The same, with why a file could not be read ("settings.json is not a regular file").
  FileText read(std::string_view relative_path) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace tp
