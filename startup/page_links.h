// The addresses of the maker's pages that menus and the rating dialog open. The hosts
// and the store id are build settings; the paths are fixed. The store link is written
// on the first frame, over whatever the scene stored in it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace tp {

// What the build sets: the maker's website host, the site-builder host of its forms and
// the app's package id in the Android store.
struct LinkHosts {
  std::string maker_site_host;
  std::string maker_form_host;
  std::string store_package_id;
};

// A bare host name ("topiro.example.jp", optionally with ":port"): letters, digits,
// dots, dashes. Anything else (a scheme, a path, spaces) would build a wrong address.
bool valid_host(std::string_view host);
// A store package id: letters, digits, dots and underscores.
bool valid_package_id(std::string_view id);

class PageLinks : public Component {
  TP_COMPONENT_NAMED(PageLinks, "ID_Controller")
 public:
  PageLinks() = default;
  // Fills every link but the store link from the hosts. A host that is not a bare host
  // name leaves its links empty rather than pointing somewhere unintended.
  explicit PageLinks(const LinkHosts& hosts);

  std::string TOPIRO_link;
  std::string PP_j_link;
  std::string PP_e_link;
  std::string Inquiry_link;
  std::string TOPI_and_Rev;
  std::string TOPI_ios_Rev;
  std::string android_Rev_link;

  void on_first_frame() override;
  void inspect(Inspector& in) override;

 private:
  std::string store_package_id_;
};

}  // namespace tp
