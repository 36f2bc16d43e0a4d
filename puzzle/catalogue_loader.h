// Loading the train catalogue from its data file: parse, repair, then check the shape
// that dealing relies on (three categories, none empty, every train with three car
// pictures and an icon picture). A catalogue that breaks it is refused at start-up with
// a message naming the file and each fault, instead of failing later in a deal.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "puzzle/catalogue.h"

namespace tp {

class AssetStore;

inline constexpr std::string_view kCatalogueFile = "catalogue.json";

struct CatalogueLoad {
  std::shared_ptr<const Catalogue> catalogue;  // set only when `error` is empty
  std::string error;
  bool ok() const { return error.empty(); }
};

// Parses the catalogue's JSON text. Null slots are empty slots. Does not repair.
// On a malformed file the result has no catalogue and an error naming `source`.
CatalogueLoad parse_catalogue(std::string_view text, std::string_view source);

// Every way the catalogue breaks the deal's needs, "; "-separated, or empty when none.
std::string catalogue_contract_faults(const Catalogue& catalogue);

// Reads `file` through the asset store, parses, repairs and checks it.
CatalogueLoad load_catalogue(const AssetStore& assets, std::string_view file = kCatalogueFile);

}  // namespace tp
