// Components as the runner shows them: their inspected fields as JSON, their operations,
// and the stable number format of every dump.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/callback.h"
#include "platform/engine/component.h"

namespace tp::app {

using Json = nlohmann::ordered_json;

// Numbers rounded to 4 decimals; whole values print without a fraction, -0 as 0. Float
// noise below that (2.9999998 after a tween) does not show, and the text is the same in
// every locale.
Json number_json(double value);

// The data fields of a component under their own names, in the order it lists them.
// References show as the object's name, or null once the object is gone.
Json fields_json(Component& component);
// The names of its operations.
std::vector<std::string> method_names(Component& component);
// The operation of that name, or nothing.
Callback<void()> find_method(Component& component, std::string_view name);
// The field as JSON, or nothing when the component has no field of that name.
std::optional<Json> field_json(Component& component, std::string_view name);

// Whether a field's value reads as the text of a selector filter: strings as they are,
// bools as true/false (any case), numbers by value, other values by their JSON text.
bool field_matches(const Json& field, std::string_view text);

}  // namespace tp::app
