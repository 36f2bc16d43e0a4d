// The random draw of CatalogueSampler.
#include "puzzle/catalogue_sampler.h"

#include "platform/services/services.h"

namespace tp {

// Narrows the draw in three steps, a category, a type inside it, then an element inside that, so
// the range of a later step depends on the earlier picks. The element is returned by value, while
// the indices stay behind for inspect to show.
Catalogue::Element CatalogueSampler::random_element() {
  Random& random = services().random;
  const auto& categories = dataStructure->categorys;
  randomCategoryIndex = random.range(0, static_cast<int>(categories.size()));
  const auto& types = categories[randomCategoryIndex]->types;
  randomTypeIndex = random.range(0, static_cast<int>(types.size()));
  const auto& elements = types[randomTypeIndex]->elements;
  randomElementIndex = random.range(0, static_cast<int>(elements.size()) - 2);
  return elements[randomElementIndex];
}

void CatalogueSampler::inspect(Inspector& in) {
  in.field("randomCategoryIndex", randomCategoryIndex);
  in.field("randomTypeIndex", randomTypeIndex);
  in.field("randomElementIndex", randomElementIndex);
}

}  // namespace tp
