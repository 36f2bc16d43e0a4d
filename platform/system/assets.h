// Read access to the game's data files (the catalogue, the settings file) by their path
// inside the assets folder. Game code reads data only through this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp {

class AssetStore {
 public:
  virtual ~AssetStore() = default;
  // The whole text of a data file, or nothing when it cannot be read.
  virtual std::optional<std::string> read_text(std::string_view relative_path) const = 0;
};

}  // namespace tp
