// The train catalogue: categories holding trains holding pictures. Element 0 to 2 of a
// train are its three cars, element 3 the picture of the whole train (its icon).
// An empty slot (std::nullopt) is a slot the editor left unfilled; the repair run on
// load fills empty train slots but never empty category slots.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tp {

class EventLog;

struct Catalogue {
  struct Element {
    int t_ID = 0;
    std::string t_Sprite;  // picture asset id; empty means no picture
  };

  struct Type {
    std::string TypeName;
    std::vector<Element> elements;
    // A freshly made train: four pictureless elements numbered by their index.
    static Type fresh();
  };

  struct Category {
    std::string categoryName;
    std::vector<std::optional<Type>> types;
    // A freshly made category: four empty train slots.
    static Category fresh();
  };

  std::vector<std::optional<Category>> categorys;

  // A freshly made catalogue: three empty category slots.
  static Catalogue fresh();

  // Runs whenever the catalogue is loaded: every empty train slot of a filled category
  // receives a fresh train. Nothing else changes.
  void repair();

  // Diagnostic: "カテゴリーの数: 3".
  void log_category_count(EventLog& log) const;
};

}  // namespace tp
