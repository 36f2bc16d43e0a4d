// Data files read from an assets folder on disk (the headless runner and the desktop
// game). Paths are relative to the folder; a path that climbs out of it reads as missing.
#pragma once

#include <filesystem>

#include "platform/assets.h"

namespace tp {

class FileAssetStore final : public AssetStore {
 public:
  explicit FileAssetStore(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::string> read_text(std::string_view relative_path) const override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace tp
