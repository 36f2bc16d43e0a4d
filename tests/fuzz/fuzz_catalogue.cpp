// Fuzzing the train catalogue: any bytes in catalogue.json are refused with a reason, or
// load (parse, repair, contract check) into a catalogue that keeps its contract.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/system/assets.h"
#include "puzzle/catalogue_loader.h"

namespace {

class OneFile final : public tp::AssetStore {
 public:
  explicit OneFile(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> read_text(std::string_view) const override { return text_; }

 private:
  std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const OneFile assets(std::string(reinterpret_cast<const char*>(data), size));
  const tp::CatalogueLoad load = tp::load_catalogue(assets);
  if (load.ok() && !tp::catalogue_contract_faults(*load.catalogue).empty()) std::abort();
  if (!load.ok() && load.error.empty()) std::abort();
  return 0;
}
