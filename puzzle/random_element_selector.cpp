// The random draw of RandomElementSelector.
#include "puzzle/random_element_selector.h"

#include "platform/services/services.h"

namespace tp {

// Draws a category, then a type within it, then an element within that type, and returns the
// element by value. Each draw takes its bound from the list chosen before it, so the order
// matters. The catalogue must be set and its lists filled, since nothing is checked here.
DataStructure::Element RandomElementSelector::GetRandomElement() {
  Random& random = services().random;
  const auto& categories = dataStructure->categorys;
  randomCategoryIndex = random.range(0, static_cast<int>(categories.size()));
  const auto& types = categories[randomCategoryIndex]->types;
  randomTypeIndex = random.range(0, static_cast<int>(types.size()));
  const auto& elements = types[randomTypeIndex]->elements;
  randomElementIndex = random.range(0, static_cast<int>(elements.size()) - 2);
  return elements[randomElementIndex];
}

void RandomElementSelector::inspect(Inspector& in) {
  in.field("randomCategoryIndex", randomCategoryIndex);
  in.field("randomTypeIndex", randomTypeIndex);
  in.field("randomElementIndex", randomElementIndex);
}

}  // namespace tp
