// The start-up check of the train catalogue and of the pictures it names.
#include "app/game_data_check.h"

#include <vector>

#include "platform/stores/file_asset_store.h"
#include "puzzle/catalogue_loader.h"

namespace tp::app {

namespace {

namespace fs = std::filesystem;

// The catalogue's pictures that are not a PNG file of the pictures folder, as
// "category C train T element E: \"ID\"", in catalogue order.
std::vector<std::string> missing_pictures(const Catalogue& catalogue, const fs::path& pictures) {
  std::vector<std::string> missing;
  for (std::size_t c = 0; c < catalogue.categorys.size(); ++c) {
    if (!catalogue.categorys[c]) continue;
    const auto& types = catalogue.categorys[c]->types;
    for (std::size_t t = 0; t < types.size(); ++t) {
      if (!types[t]) continue;
      const auto& elements = types[t]->elements;
      for (std::size_t e = 0; e < elements.size(); ++e) {
        const std::string& id = elements[e].t_Sprite;
        std::error_code ec;
        if (id.empty() || fs::is_regular_file(pictures / (id + ".png"), ec)) continue;
        missing.push_back("category " + std::to_string(c) + " train " + std::to_string(t) + " element " +
                          std::to_string(e) + ": \"" + id + "\"");
      }
    }
  }
  return missing;
}

}  // namespace

std::optional<std::string> game_data_fault(const std::filesystem::path& assets_dir) {
  const FileAssetStore assets(assets_dir);
  if (const FileText text = assets.read(kCatalogueFile); !text.text && !text.missing)
    return "the train catalogue cannot be read: " + (assets_dir / kCatalogueFile).string() + ": " + text.error;
  const CatalogueLoad catalogue = load_catalogue(assets);
  // The loader names the file relative to the folder; the player needs the whole path.
  if (!catalogue.ok()) return "the train catalogue is broken: " + (assets_dir / catalogue.error).string();
  // A name without its picture would only show as a blank car in some later deal.
  const fs::path pictures = assets_dir / "pictures";
  const std::vector<std::string> missing = missing_pictures(*catalogue.catalogue, pictures);
  if (missing.empty()) return std::nullopt;
  std::string fault = "the train catalogue is broken: " + (assets_dir / kCatalogueFile).string() + ": " +
                      std::to_string(missing.size()) + (missing.size() == 1 ? " picture is" : " pictures are") +
                      " not in " + pictures.string() + " (" + missing.front();
  if (missing.size() > 1) fault += ", ...";
  return fault + ")";
}

}  // namespace tp::app
