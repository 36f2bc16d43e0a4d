// The start-up check of the train catalogue.
#include "app/game_data_check.h"

#include "platform/stores/file_asset_store.h"
#include "puzzle/catalogue_loader.h"

namespace tp::app {

std::optional<std::string> game_data_fault(const std::filesystem::path& assets_dir) {
  const FileAssetStore assets(assets_dir);
  if (const FileText text = assets.read(kCatalogueFile); !text.text && !text.missing)
    return "the train catalogue cannot be read: " + (assets_dir / kCatalogueFile).string() + ": " + text.error;
  const CatalogueLoad catalogue = load_catalogue(assets);
  if (catalogue.ok()) return std::nullopt;
  // The loader names the file relative to the folder; the player needs the whole path.
  return "the train catalogue is broken: " + (assets_dir / catalogue.error).string();
}

}  // namespace tp::app
