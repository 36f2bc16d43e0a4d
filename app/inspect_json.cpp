// Turning inspected fields into JSON.
#include "app/inspect_json.h"

#include <cctype>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/headless/script.h"

namespace tp::app {

namespace {

// Turns what a component reports about itself into JSON, and compares such JSON with typed text.
// Each query builds its own JsonInspector and passes it to the component's inspect(), which calls
// back into field() and method(); the query then takes the part it needs from the inspector and
// drops the rest. Floats and vector coordinates go through number_json, and field_matches rounds
// its text the same way, so a number copied from a dump finds its field again.
Json vec_json(Vec3 v) { return Json::array({number_json(v.x), number_json(v.y), number_json(v.z)}); }
Json vec_json(Vec2 v) { return Json::array({number_json(v.x), number_json(v.y)}); }
Json ref_json(const ObjectRef& r) { return r ? Json(r->name()) : Json(nullptr); }

// Collects every field (or only the one asked for) and every operation.
class JsonInspector final : public Inspector {
 public:
  explicit JsonInspector(std::optional<std::string_view> only = std::nullopt) : only_(only) {}

  void field(std::string_view name, const int& v) override {
    put(name, [&] { return Json(v); });
  }
  void field(std::string_view name, const float& v) override {
    put(name, [&] { return number_json(v); });
  }
  void field(std::string_view name, const bool& v) override {
    put(name, [&] { return Json(v); });
  }
  void field(std::string_view name, const std::string& v) override {
    put(name, [&] { return Json(v); });
  }
  void field(std::string_view name, const Vec3& v) override {
    put(name, [&] { return vec_json(v); });
  }
  void field(std::string_view name, const ObjectRef& v) override {
    put(name, [&] { return ref_json(v); });
  }
  void field(std::string_view name, const std::vector<ObjectRef>& v) override {
    put(name, [&] {
      Json a = Json::array();
      for (const auto& r : v) a.push_back(ref_json(r));
      return a;
    });
  }
  void field(std::string_view name, const std::vector<Vec2>& v) override {
    put(name, [&] {
      Json a = Json::array();
      for (const auto& p : v) a.push_back(vec_json(p));
      return a;
    });
  }
  void field(std::string_view name, const std::vector<Vec3>& v) override {
    put(name, [&] {
      Json a = Json::array();
      for (const auto& p : v) a.push_back(vec_json(p));
      return a;
    });
  }
  void method(std::string_view name, Callback<void()> invoke) override {
    methods.emplace_back(std::string(name), std::move(invoke));
  }

  Json fields = Json::object();
  std::optional<Json> found;
  std::vector<std::pair<std::string, Callback<void()>>> methods;

 private:
  template <typename F>
  void put(std::string_view name, F make) {
    // With a name given, the first field of that name wins and make() runs for no other field.
    // Without one, a repeated name would overwrite the earlier value.
    if (only_) {
      if (!found && name == *only_) found = make();
      return;
    }
    fields[std::string(name)] = make();
  }
  // A view, not a copy: the name given to field_json has to stay alive while inspect() runs.
  std::optional<std::string_view> only_;
};

}  // namespace

Json number_json(double value) {
  // JSON has no way to write NaN or infinity, so they become null.
  if (!std::isfinite(value)) return Json(nullptr);
  const double rounded = std::round(value * 10000.0) / 10000.0;
  // Also catches negative zero: -0.00004 rounds to -0.0, which equals 0.
  if (rounded == 0) return Json(0);
  // The bound keeps the cast within long long; larger whole values stay doubles.
  if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15) return Json(static_cast<long long>(rounded));
  return Json(rounded);
}

Json fields_json(Component& component) {
  JsonInspector in;
  component.inspect(in);
  return std::move(in.fields);
}

std::vector<std::string> method_names(Component& component) {
  JsonInspector in;
  component.inspect(in);
  std::vector<std::string> names;
  for (auto& [name, _] : in.methods) names.push_back(name);
  return names;
}

// The first operation of that name is moved out of the local inspector; an empty callback means
// there is none.
Callback<void()> find_method(Component& component, std::string_view name) {
  JsonInspector in;
  component.inspect(in);
  for (auto& [n, invoke] : in.methods)
    if (n == name) return std::move(invoke);
  return {};
}

std::optional<Json> field_json(Component& component, std::string_view name) {
  JsonInspector in(name);
  component.inspect(in);
  return std::move(in.found);
}

bool field_matches(const Json& field, std::string_view text) {
  if (field.is_string()) return field.get_ref<const std::string&>() == text;
  if (field.is_boolean()) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == (field.get<bool>() ? "true" : "false");
  }
  if (field.is_number()) {
    const auto v = script::parse_number(text);
    // Both sides are rounded to 4 decimals: a field of 0.333333 matches the text 0.3333. Text that
    // is no number matches nothing.
    return v && number_json(*v) == number_json(field.get<double>());
  }
  // Compact JSON, so a vector has to be typed without spaces, as in [1,2.5,0], and a gone
  // reference as null.
  return field.dump() == text;
}

}  // namespace tp::app
