// Catalogue texts for tests: a well-formed catalogue of any shape, to break as a test needs.
#pragma once

#include <string>

namespace tp::test {

// A catalogue text with `cats` categories of `trains` trains of `elements` pictures.
inline std::string catalogue_json(int cats, int trains, int elements) {
  std::string s = R"({"categorys":[)";
  for (int c = 0; c < cats; ++c) {
    s += std::string(c ? "," : "") + R"({"categoryName":"c","types":[)";
    for (int t = 0; t < trains; ++t) {
      s += std::string(t ? "," : "") + R"({"TypeName":"t","elements":[)";
      for (int e = 0; e < elements; ++e)
        s += std::string(e ? "," : "") + R"({"t_ID":)" + std::to_string(e) + R"(,"t_Sprite":"p"})";
      s += "]}";
    }
    s += "]}";
  }
  return s + "]}";
}

}  // namespace tp::test
