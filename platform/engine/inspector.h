// What a component shows of itself: its data fields under their own names, and its
// public operations without arguments. The runner's dump, its selectors and its `call`
// command read components through this; the game never does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/callback.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace tp {

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void field(std::string_view name, const int& value) = 0;
  virtual void field(std::string_view name, const float& value) = 0;
  virtual void field(std::string_view name, const bool& value) = 0;
  virtual void field(std::string_view name, const std::string& value) = 0;
  virtual void field(std::string_view name, const Vec3& value) = 0;
  virtual void field(std::string_view name, const ObjectRef& value) = 0;
  virtual void field(std::string_view name, const std::vector<ObjectRef>& value) = 0;
  virtual void field(std::string_view name, const std::vector<Vec2>& value) = 0;
  virtual void field(std::string_view name, const std::vector<Vec3>& value) = 0;
  // A reference to a component shows as the name of its object.
  template <typename T>
  void field(std::string_view name, const ComponentRef<T>& value) {
    field(name, value.object());
  }
  // An operation that `call` may invoke.
  virtual void method(std::string_view name, Callback<void()> invoke) = 0;
};

}  // namespace tp
