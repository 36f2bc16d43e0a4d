// The catalogue's fresh shapes and its repair on load.
#include "puzzle/catalogue.h"

#include "platform/engine/events.h"

namespace tp {

Catalogue::Type Catalogue::Type::fresh() {
  Type t;
  for (int i = 0; i < 4; ++i) t.elements.push_back({i, {}});
  return t;
}

Catalogue::Category Catalogue::Category::fresh() {
  Category c;
  c.types.resize(4);
  return c;
}

Catalogue Catalogue::fresh() {
  Catalogue d;
  d.categorys.resize(3);
  return d;
}

void Catalogue::repair() {
  for (auto& category : categorys) {
    if (!category) continue;  // an empty category slot cannot be filled: it stays empty
    for (auto& type : category->types)
      if (!type) type = Type::fresh();
  }
}

void Catalogue::log_category_count(EventLog& log) const {
  log.log("カテゴリーの数: " + std::to_string(categorys.size()));
}

}  // namespace tp
