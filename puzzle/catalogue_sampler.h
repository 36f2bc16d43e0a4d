// Draws a random element from the catalogue. No part of the game calls it (a deal draws
// its trains by its own rules); it stays available as a tool for scene data.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "puzzle/catalogue.h"

namespace tp {

class CatalogueSampler : public Component {
  TP_COMPONENT_NAMED(CatalogueSampler, "RandomElementSelector")
 public:
  std::shared_ptr<const Catalogue> dataStructure;
  // The indices of the last draw.
  int randomCategoryIndex = 0;
  int randomTypeIndex = 0;
  int randomElementIndex = 0;

  // A random element; the draw's indices stay in the three index fields. The element index
  // is drawn below (element count - 2): of a four-element train only element 0 or 1.
  // Needs a catalogue that meets the deal's contract (no empty slots).
  Catalogue::Element random_element();

  void inspect(Inspector& in) override;
};

}  // namespace tp
