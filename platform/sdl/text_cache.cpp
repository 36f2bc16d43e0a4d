// Label layout and rendering with SDL_ttf.
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

namespace tp::sdl {

namespace {

constexpr std::uint64_t kKeepFrames = 120;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& font_file) : renderer_(renderer) {
  font_size_ = 32;
  font_.reset(TTF_OpenFont(font_file.string().c_str(), font_size_));
  if (!font_) throw SdlError("font " + font_file.string() + " does not open");
}

std::vector<std::string> TextCache::wrap(const std::string& line, int width) {
  return wrap_line(line, [&](std::string_view rest) -> std::size_t {
    int extent = 0, count = 0;
    if (width <= 0 || TTF_MeasureUTF8(font_.get(), std::string(rest).c_str(), width, &extent, &count) != 0)
      return utf8_length(rest);  // no box, or no measure: the line stays whole
    return static_cast<std::size_t>(std::max(count, 0));
  });
}

SurfacePtr TextCache::render(std::string_view text, int size, int wrap_width, TextAlign align) {
  if (size != font_size_) {
    TTF_SetFontSize(font_.get(), size);
    font_size_ = size;
  }
  std::vector<std::string> lines;
  for (const auto& l : split_breaks(text))
    for (auto& w : wrap(l, wrap_width)) lines.push_back(std::move(w));

  const SDL_Color white{255, 255, 255, 255};
  const int skip = TTF_FontLineSkip(font_.get());
  std::vector<SurfacePtr> rendered;
  int width = 1;
  for (const auto& l : lines) {
    SurfacePtr s(l.empty() ? nullptr : TTF_RenderUTF8_Blended(font_.get(), l.c_str(), white));
    if (s) width = std::max(width, s->w);
    rendered.push_back(std::move(s));
  }
  // A rendered line is taller than the line skip (the font's descent reaches below it),
  // so the block leaves room under the last line for its descenders.
  const int last_height = rendered.empty() || !rendered.back() ? 0 : rendered.back()->h;
  const int height = std::max(1, skip * (static_cast<int>(lines.size()) - 1) + std::max(skip, last_height));
  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return nullptr;
  SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  int y = 0;
  for (auto& s : rendered) {
    if (s) {
      int x = 0;
      if (align == TextAlign::Center) x = (width - s->w) / 2;
      if (align == TextAlign::Right) x = width - s->w;
      // Blended, not copied: a line's clear top rows overlap the descenders of the line
      // above and must not wipe them (white on clear white, so blending keeps the ink).
      SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
      SDL_Rect to{x, y, s->w, s->h};
      SDL_BlitSurface(s.get(), nullptr, block.get(), &to);
    }
    y += skip;
  }
  return block;
}

const TextBlock* TextCache::get(std::string_view text, float font_pixels, float box_width, TextAlign align) {
  if (text.empty() || !(font_pixels > 0)) return nullptr;
  const int size = render_size(font_pixels);
  const int wrap_width = static_cast<int>(std::floor(std::abs(box_width) * size / font_pixels));
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text).append("\x1f").append(std::to_string(size)).append("\x1f").append(std::to_string(wrap_width));
  key += static_cast<char>('0' + static_cast<int>(align));

  auto it = blocks_.find(key);
  if (it == blocks_.end()) {
    SurfacePtr surface = render(text, size, wrap_width, align);
    if (!surface) return nullptr;
    TextBlock b;
    b.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!b.texture) return nullptr;
    SDL_SetTextureBlendMode(b.texture.get(), SDL_BLENDMODE_BLEND);
    b.width = static_cast<float>(surface->w);
    b.height = static_cast<float>(surface->h);
    b.rendered_size = size;
    it = blocks_.emplace(std::move(key), std::move(b)).first;
  }
  it->second.last_used = frame_;
  return &it->second;
}

void TextCache::end_frame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  std::erase_if(blocks_, [this](const auto& entry) { return frame_ - entry.second.last_used > kKeepFrames; });
}

}  // namespace tp::sdl
