// The outbound links, built from the build's hosts.
#include "startup/page_links.h"

#include <algorithm>

#include "platform/services/services.h"

namespace tp {
namespace {

// Turns the build's hosts and package id into finished addresses. The constructor checks each
// setting and fills the links that depend on it, so one bad setting empties its own group and
// leaves the others intact. The package id is only kept there; the first frame turns it into the
// store link.
bool host_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
}
bool package_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

}  // namespace

bool valid_host(std::string_view host) {
  // The empty test has to come first, because front() on an empty view is undefined.
  return !host.empty() && host.front() != '.' && host.front() != '-' && host.front() != ':' &&
         std::all_of(host.begin(), host.end(), host_char);
}

bool valid_package_id(std::string_view id) {
  return !id.empty() && id.front() != '.' && std::all_of(id.begin(), id.end(), package_char);
}

PageLinks::PageLinks(const LinkHosts& hosts) {
  if (valid_host(hosts.maker_site_host)) {
    // The slash is already at the end here, so page names are appended without one.
    const std::string site = "http://" + hosts.maker_site_host + "/";
    TOPIRO_link = site;
    PP_j_link = site + "pp.html";
    PP_e_link = site + "pp_e.html";
  }
  if (valid_host(hosts.maker_form_host)) {
    const std::string form = "https://" + hosts.maker_form_host + "/topiro/";
    Inquiry_link = form + "contact";
    TOPI_and_Rev = form + "androidreview";
    TOPI_ios_Rev = form + "iosreview";
  }
  if (valid_package_id(hosts.store_package_id)) store_package_id_ = hosts.store_package_id;
}

void PageLinks::on_first_frame() {
  // Assigned even without an id: a rejected or unset id gives an empty link, which also replaces
  // one the scene stored.
  android_Rev_link = store_package_id_.empty() ? std::string() : "market://details?id=" + store_package_id_;
}

void PageLinks::inspect(Inspector& in) {
  in.field("TOPIRO_link", TOPIRO_link);
  in.field("PP_j_link", PP_j_link);
  in.field("PP_e_link", PP_e_link);
  in.field("Inquiry_link", Inquiry_link);
  in.field("TOPI_and_Rev", TOPI_and_Rev);
  in.field("TOPI_ios_Rev", TOPI_ios_Rev);
  in.field("android_Rev_link", android_Rev_link);
}

}  // namespace tp
