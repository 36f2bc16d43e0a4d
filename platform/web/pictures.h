// The game's pictures in the browser: the same PNG files as the desktop's, fetched by
// the browser ahead of time or the first time each is drawn ("trains/c0_t0_e0" is
// pictures/trains/c0_t0_e0.png under the page's assets), and decoded only when first
// drawn. The pictures of an atlas page (atlas_places.h) come as parts of that page
// (pictures/atlas/PAGE.webp), the device language's, fetched and decoded once for all of
// them; a page that does not load is said once by name, and its pictures are then
// fetched from their own files. Until a picture has arrived it
// is not drawn, as a slow disk would show it a frame late; a download that fails on the
// way is tried again by the JavaScript side, so a picture lost in a network drop still
// comes (the frame counts it as waiting meanwhile). The ids that exist come from
// the build's list of the pictures folder, so an unknown id is said once on stderr and
// never fetched.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/atlas_places.h"

namespace tp::web {

struct Picture {
  unsigned texture = 0;  // GL name
  int width = 0;
  int height = 0;
  // The part of the texture it is: all of it, or its place in an atlas page (texture
  // coordinates, v down from the top row).
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Pictures {
 public:
  // `ids`: every picture of the build; `places`: the atlas pages' pictures; `base_url`:
  // where "ID.png" files (and "atlas/PAGE.webp") are served.
  Pictures(std::vector<std::string> ids, AtlasPlaces places, std::string base_url);

  // The device's language, which picks the atlas page a picture is drawn from.
  void set_language(std::string_view language) { language_ = language; }

  // The picture when it has arrived; null while it loads, or when there is none.
  const Picture* find(std::string_view id);
  // Starts fetching (not decoding) every listed picture not asked for yet that a player
  // of `language` may see: the other language's pictures come only if drawn.
  void prefetch(std::string_view language);
  // Leaves `id` out of prefetch(): the page fetches it itself (the turn prompt's picture),
  // and two requests at once would both go to the network.
  void fetched_by_page(std::string_view id);
  // After a lost WebGL context: every texture is gone; each picture is made again from
  // its kept bytes when it is next drawn.
  void forget_textures();
  // How many find() calls since the last call found their picture still on its way.
  int take_waiting() { return std::exchange(waiting_, 0); }

 private:
  struct Entry {
    int slot = -1;  // the JavaScript side's request, -1 before the first ask
    Picture picture;
    bool failed = false;
    bool by_page = false;
  };
  void request(const std::string& id, Entry& e, bool wanted);
  // The file of `id` itself (a picture or an atlas page), as find() gives it.
  const Picture* find_file(const std::string& id, Entry& e);
  // `id` drawn from its atlas page: null while the page loads; false in `from_page` when
  // the picture has no page, or its page does not load.
  const Picture* find_in_page(const std::string& id, Entry& e, bool& from_page);

  std::string base_url_;
  AtlasPlaces places_;
  std::string language_ = "en";
  std::map<std::string, Entry, std::less<>> entries_;
  std::set<std::string, std::less<>> reported_;
  int waiting_ = 0;
};

// The names of a build's list (pictures, sounds): one per line, blank lines and "#" lines skipped.
std::vector<std::string> parse_name_list(std::string_view text);

}  // namespace tp::web
