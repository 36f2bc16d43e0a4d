// Pictures requested from the browser and polled until they arrive.
#include "platform/web/pictures.h"

#include <cstdio>

#include "platform/web/device_readings.h"
#include "platform/web/web_api.h"

namespace tp::web {

namespace {

// Finds pictures by id and polls the browser for their textures, so a lookup that gives null can
// be repeated until the picture is there. Pictures and atlas pages are entries of one map, and a
// page is fetched and polled just like a picture's own file. A lookup takes the texture it already
// has, else a part of the id's atlas page, and turns to the own file only when there is no usable
// page. An entry goes from no slot to a pending one, then to a texture or a lasting failure.
constexpr std::string_view kPages = "atlas/";

std::string page_id(const AtlasPlace& p) { return std::string(kPages) + p.page; }

}  // namespace

Pictures::Pictures(std::vector<std::string> ids, AtlasPlaces places, std::string base_url)
    : base_url_(std::move(base_url)), places_(std::move(places)) {
  for (auto& id : ids) entries_.emplace(std::move(id), Entry{});
  // Many pictures share a page, so repeats must leave the first entry alone. Every page needs its
  // entry here, because find_in_page() looks pages up and never adds them.
  for (const auto& [id, at] : places_)
    for (const AtlasPlace& p : at) entries_.try_emplace(page_id(p));
}

void Pictures::request(const std::string& id, Entry& e, bool wanted) {
  // The atlas pages are lossless WebP (a third smaller), the pictures the desktop's PNG files.
  const char* type = id.starts_with(kPages) ? ".webp" : ".png";
  e.slot = tpw_picture_request((base_url_ + id + type).c_str(), wanted ? 1 : 0);
}

const Picture* Pictures::find(std::string_view id) {
  const auto it = entries_.find(id);
  if (it == entries_.end()) {
    if (reported_.insert(std::string(id)).second)
      std::fprintf(stderr, "trainpuzzle: no picture \"%.*s\" in the assets\n", static_cast<int>(id.size()), id.data());
    return nullptr;
  }
  Entry& e = it->second;
  if (e.picture.texture) return &e.picture;
  bool from_page = false;
  const Picture* part = find_in_page(it->first, e, from_page);
  return from_page ? part : find_file(it->first, e);
}

const Picture* Pictures::find_in_page(const std::string& id, Entry& e, bool& from_page) {
  from_page = false;
  const AtlasPlace* at = atlas_place_for(places_, id, language_);
  if (!at) return nullptr;
  const auto page = entries_.find(page_id(*at));
  if (page == entries_.end() || page->second.failed) return nullptr;
  const Picture* sheet = find_file(page->first, page->second);
  // The poll just above may have marked the page failed. Leaving from_page false lets find() try
  // the picture's own file in the same call.
  if (page->second.failed) return nullptr;
  // From here a null means the page is still loading, and find() must not fetch the single file as
  // well.
  from_page = true;
  if (!sheet) return nullptr;
  const auto across = [&](int x) { return static_cast<float>(x) / static_cast<float>(sheet->width); };
  const auto down = [&](int y) { return static_cast<float>(y) / static_cast<float>(sheet->height); };
  // Pixels become fractions of the page: x 256 and w 128 on a page 1024 wide give u0 0.25 and u1
  // 0.375.
  e.picture = {sheet->texture, at->w, at->h, across(at->x), down(at->y), across(at->x + at->w), down(at->y + at->h)};
  return &e.picture;
}

const Picture* Pictures::find_file(const std::string& id, Entry& e) {
  if (e.picture.texture) return &e.picture;
  if (e.failed) return nullptr;
  if (e.slot < 0) request(id, e, true);
  int size[2] = {0, 0};
  const int name = tpw_picture_texture(e.slot, size);
  if (name < 0) {
    e.failed = true;
    if (id.starts_with(kPages))
      std::fprintf(stderr, "trainpuzzle: atlas page \"%s\" does not load; its pictures come from their own files\n",
                   id.c_str());
    else
      std::fprintf(stderr, "trainpuzzle: picture \"%s\" does not load\n", id.c_str());
    return nullptr;
  }
  if (name == 0) {
    // Counts calls, not pictures: one loading picture looked up twice adds 2.
    ++waiting_;
    return nullptr;
  }
  e.picture = {static_cast<unsigned>(name), size[0], size[1]};
  return &e.picture;
}

void Pictures::prefetch(std::string_view language) {
  // A picture of an atlas page comes with its page.
  for (auto& [id, e] : entries_)
    if (e.slot < 0 && !e.by_page && picture_fetched_ahead(id, language) && !atlas_place_for(places_, id, language))
      request(id, e, false);
}

void Pictures::fetched_by_page(std::string_view id) {
  if (const auto it = entries_.find(id); it != entries_.end()) it->second.by_page = true;
}

void Pictures::forget_textures() {
  tpw_pictures_forget_textures();
  // The slots stay, so the next lookup asks the same slot for a new texture instead of requesting
  // the file again.
  for (auto& [id, e] : entries_) e.picture = {};
}

std::vector<std::string> parse_name_list(std::string_view text) {
  std::vector<std::string> ids;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') ids.emplace_back(line);
  }
  return ids;
}

}  // namespace tp::web
