// Pictures requested from the browser and polled until they arrive.
#include "platform/web/pictures.h"

#include <cstdio>

#include "platform/web/device_readings.h"
#include "platform/web/web_api.h"

namespace tp::web {

Pictures::Pictures(std::vector<std::string> ids, std::string base_url) : base_url_(std::move(base_url)) {
  for (auto& id : ids) entries_.emplace(std::move(id), Entry{});
}

void Pictures::request(const std::string& id, Entry& e, bool wanted) {
  e.slot = tpw_picture_request((base_url_ + id + ".png").c_str(), wanted ? 1 : 0);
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
  if (e.failed) return nullptr;
  if (e.slot < 0) request(it->first, e, true);
  int size[2] = {0, 0};
  const int name = tpw_picture_texture(e.slot, size);
  if (name < 0) {
    e.failed = true;
    std::fprintf(stderr, "trainpuzzle: picture \"%s\" does not load\n", it->first.c_str());
    return nullptr;
  }
  if (name == 0) {
    ++waiting_;
    return nullptr;
  }
  e.picture = {static_cast<unsigned>(name), size[0], size[1]};
  return &e.picture;
}

void Pictures::prefetch(std::string_view language) {
  for (auto& [id, e] : entries_)
    if (e.slot < 0 && !e.by_page && picture_fetched_ahead(id, language)) request(id, e, false);
}

void Pictures::fetched_by_page(std::string_view id) {
  if (const auto it = entries_.find(id); it != entries_.end()) it->second.by_page = true;
}

void Pictures::forget_textures() {
  tpw_pictures_forget_textures();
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
