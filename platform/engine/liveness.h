// A token a component holds so that the callbacks it hands to a service (an answer of the
// ads or consent network) do nothing once the component is gone, even when the whole
// scene it lived in has been torn down.
#pragma once

#include <memory>

namespace tp {

class Liveness {
 public:
  using Watch = std::weak_ptr<const char>;
  Watch watch() const { return token_; }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace tp
