// Reading catalogue.json into a Catalogue, the repair, and the contract check.
#include "puzzle/catalogue_loader.h"

#include <nlohmann/json.hpp>

#include "platform/system/assets.h"

namespace tp {
namespace {

using nlohmann::json;

// Names the place of a bad value the way the file spells it: categorys[0].types[2].
struct Where {
  std::string path;
  // The dot is left out at the start of a path, so a first key stands alone.
  Where operator/(std::string_view key) const { return {path + (path.empty() ? "" : ".") + std::string(key)}; }
  Where operator[](std::size_t i) const { return {path + "[" + std::to_string(i) + "]"}; }
};

// Thrown by the readers below at the first bad value and caught in `parse_catalogue`, which turns
// it into the error text.
struct BadShape {
  std::string what;
};

// An absent key and an explicit null give the same null pointer. A found value is pointed to
// inside the document, so the pointer is good only while that document lives unchanged.
const json* member(const json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A missing text reads as empty and is no error at this stage; `catalogue_contract_faults` later
// rejects an empty picture in a train's first four elements.
std::string read_string(const json& object, std::string_view key, const Where& at) {
  const json* v = member(object, key);
  if (!v) return {};
  if (!v->is_string()) throw BadShape{(at / key).path + " must be a text"};
  return v->get<std::string>();
}

const json* read_array(const json& object, std::string_view key, const Where& at) {
  const json* v = member(object, key);
  if (v && !v->is_array()) throw BadShape{(at / key).path + " must be a list"};
  return v;
}

void require_object(const json& v, const Where& at) {
  if (!v.is_object()) throw BadShape{at.path + " must be an object or null"};
}

Catalogue::Element read_element(const json& e, const Where& at) {
  require_object(e, at);
  Catalogue::Element element;
  if (const json* id = member(e, "t_ID")) {
    // A number written as 1.0 is parsed as floating point and refused, even though its value is
    // whole.
    if (!id->is_number_integer()) throw BadShape{(at / "t_ID").path + " must be a whole number"};
    element.t_ID = id->get<int>();
  }
  element.t_Sprite = read_string(e, "t_Sprite", at);
  return element;
}

// A missing list of elements gives a train with none, which passes here and fails the later count
// of four.
Catalogue::Type read_type(const json& t, const Where& at) {
  require_object(t, at);
  Catalogue::Type type;
  type.TypeName = read_string(t, "TypeName", at);
  if (const json* elements = read_array(t, "elements", at))
    for (std::size_t i = 0; i < elements->size(); ++i)
      type.elements.push_back(read_element((*elements)[i], (at / "elements")[i]));
  return type;
}

Catalogue::Category read_category(const json& c, const Where& at) {
  require_object(c, at);
  Catalogue::Category category;
  category.categoryName = read_string(c, "categoryName", at);
  if (const json* types = read_array(c, "types", at))
    for (std::size_t i = 0; i < types->size(); ++i) {
      const json& t = (*types)[i];
      // A null keeps its position as an empty slot. Skipping it would shift the later trains to
      // other indices, and trains are addressed by index.
      if (t.is_null())
        category.types.emplace_back();
      else
        category.types.emplace_back(read_type(t, (at / "types")[i]));
    }
  return category;
}

}  // namespace

// Checks shape only: empty slots and missing pictures come through as they are, for
// `load_catalogue` to repair or refuse. The result holds either a catalogue or an error that
// begins with `source`.
CatalogueLoad parse_catalogue(std::string_view text, std::string_view source) {
  const std::string prefix = std::string(source) + ": ";
  // With exceptions off, a syntax error comes back as a discarded value, which the next line turns
  // into an error result.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return {nullptr, prefix + "not valid JSON"};
  try {
    if (!doc.is_object()) throw BadShape{"the file must hold an object with \"categorys\""};
    const json* categorys = read_array(doc, "categorys", {});
    if (!categorys) throw BadShape{"\"categorys\" is missing"};
    auto catalogue = std::make_shared<Catalogue>();
    for (std::size_t i = 0; i < categorys->size(); ++i) {
      const json& c = (*categorys)[i];
      if (c.is_null())
        catalogue->categorys.emplace_back();
      else
        catalogue->categorys.emplace_back(read_category(c, Where{"categorys"}[i]));
    }
    return {std::move(catalogue), {}};
  } catch (const BadShape& bad) {
    return {nullptr, prefix + bad.what};
  }
}

// Gathers all the faults it finds, joined by "; ", so one run reports them together; an empty text
// means the contract holds. A slot that is empty or too short is reported once and its contents
// are not looked into.
std::string catalogue_contract_faults(const Catalogue& catalogue) {
  std::string faults;
  auto fault = [&](const std::string& what) { faults += (faults.empty() ? "" : "; ") + what; };

  // The deal's partner table knows exactly the categories 0, 1 and 2.
  if (catalogue.categorys.size() != 3)
    fault("needs exactly 3 categories, has " + std::to_string(catalogue.categorys.size()));
  for (std::size_t c = 0; c < catalogue.categorys.size(); ++c) {
    const auto& category = catalogue.categorys[c];
    const std::string cat = "category " + std::to_string(c);
    if (!category) {
      fault(cat + " is an empty slot");
      continue;
    }
    if (category->types.empty()) fault(cat + " has no trains");
    for (std::size_t t = 0; t < category->types.size(); ++t) {
      const std::string train = "train " + std::to_string(t) + " of " + cat;
      const auto& type = category->types[t];
      if (!type) {
        fault(train + " is an empty slot");
        continue;
      }
      if (type->elements.size() < 4) {
        fault(train + " has " + std::to_string(type->elements.size()) +
              " elements, needs at least 4 (three cars and the train icon)");
        continue;
      }
      // Elements after the fourth are allowed and not checked.
      for (std::size_t e = 0; e < 4; ++e)
        if (type->elements[e].t_Sprite.empty()) fault(train + " has no picture for element " + std::to_string(e));
    }
  }
  return faults;
}

// Reads, parses, repairs, then checks, and stops at the first stage that fails.
CatalogueLoad load_catalogue(const AssetStore& assets, std::string_view file) {
  const std::string source(file);
  std::optional<std::string> text = assets.read_text(file);
  if (!text) return {nullptr, source + ": cannot be read"};
  CatalogueLoad parsed = parse_catalogue(*text, source);
  // This error already names the source, so it is passed on unchanged.
  if (!parsed.ok()) return parsed;
  auto repaired = std::make_shared<Catalogue>(*parsed.catalogue);
  // The repair comes before the check, so an empty train slot is by then a fresh train of four
  // pictureless elements. It is reported as four missing pictures, not as an empty slot, and the
  // load still fails. An empty category slot is not filled and fails as such.
  repaired->repair();
  if (std::string faults = catalogue_contract_faults(*repaired); !faults.empty())
    return {nullptr, source + ": " + faults};
  return {std::move(repaired), {}};
}

}  // namespace tp
