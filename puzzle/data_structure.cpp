// The catalogue's fresh shapes and its repair on load.
#include "puzzle/data_structure.h"

#include "platform/engine/events.h"

namespace tp {

DataStructure::Type DataStructure::Type::fresh() {
  Type t;
  for (int i = 0; i < 4; ++i) t.elements.push_back({i, {}});
  return t;
}

DataStructure::Category DataStructure::Category::fresh() {
  Category c;
  c.types.resize(4);
  return c;
}

DataStructure DataStructure::fresh() {
  DataStructure d;
  d.categorys.resize(3);
  return d;
}

void DataStructure::repair() {
  for (auto& category : categorys) {
    if (!category) continue;  // an empty category slot cannot be filled: it stays empty
    for (auto& type : category->types)
      if (!type) type = Type::fresh();
  }
}

void DataStructure::LogCategoryCount(EventLog& log) const {
  log.log("カテゴリーの数: " + std::to_string(categorys.size()));
}

}  // namespace tp
