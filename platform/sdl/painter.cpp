// Drawing the draw list.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/sdl/png_file.h"

namespace tp::sdl {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void tint(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(t, channel(c.a));
}

// The destination rectangle of an item centered at `center` (screen pixels from the
// viewport's bottom left) with this size.
SDL_FRect place(const PixelRect& vp, Vec2 center, float w, float h) {
  return {vp.x + center.x - w / 2, vp.y + (vp.h - center.y) - h / 2, w, h};
}

// The whole output: nothing is clipped to the viewport, so the backgrounds, made larger
// than 16:9, fill the margins around it.
SDL_Rect output_area(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return {0, 0, 0, 0};
  return {0, 0, w, h};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const PictureCache& pictures, TextCache& text)
    : renderer_(renderer), pictures_(pictures), text_(text) {
  SDL_RendererInfo info{};
  clipped_draws_sample_alike_ = SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

std::size_t Painter::first_seen(const std::vector<DrawItem>& items, const PixelRect& vp) const {
  // Float placement may miss the output's edge by a rounding error, never by a pixel. A
  // picture hides what lies beneath only when it covers the whole output, the margins
  // around the viewport included.
  constexpr float kSlack = 1.0f / 64;
  const SDL_Rect out = output_area(renderer_);
  for (std::size_t i = items.size(); i-- > 0;) {
    const DrawItem& item = items[i];
    if (item.kind == DrawItem::Kind::Text || !item.picture || !(item.color.a >= 1)) continue;
    const SDL_FRect r = place(vp, item.center, std::abs(item.size.x), std::abs(item.size.y));
    const bool covers =
        out.w > 0 && r.x <= kSlack && r.y <= kSlack && r.x + r.w >= out.w - kSlack && r.y + r.h >= out.h - kSlack;
    if (!covers) continue;
    // Decoding it here costs nothing extra: it is drawn either way.
    const Picture* p = pictures_.find(*item.picture);
    if (p && p->opaque) return i;
  }
  return 0;
}

void Painter::paint(const std::vector<DrawItem>& items, const PixelRect& vp) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect clip = output_area(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip);
  // What lies under an opaque picture over the whole output (the loading panel over the
  // scene it hides) is neither decoded nor drawn: nothing of it would show.
  const std::size_t first = skip_hidden_ ? first_seen(items, vp) : 0;
  if (skip_hidden_)
    plan_hidden(items, first, vp);
  else
    plans_.assign(items.size(), Plan{});
  for (std::size_t i = first; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!(item.color.a > 0.002f) || plans_[i - first].hidden) continue;
    if (item.kind == DrawItem::Kind::Text)
      label(item, vp);
    else
      picture(item, vp, plans_[i - first]);
  }
  text_.end_frame();
}

namespace {

// Splitting a draw costs draw calls: only worth it for this many pixels or more.
constexpr long kLeastSpared = 64 * 64;

bool inside(const SDL_FRect& r, const SDL_Rect& hider) {
  return r.x >= hider.x && r.y >= hider.y && r.x + r.w <= hider.x + hider.w && r.y + r.h <= hider.y + hider.h;
}

// The pixels that the opaque middle of `p`, drawn unfaded into `dst`, covers whatever
// lies under them: only those whose smooth-scaling samples all fall inside the middle
// (half a picture pixel in from its edges, and half a pixel more to be safe).
std::optional<SDL_Rect> hidden_by(const Picture& p, const DrawItem& item, const SDL_FRect& dst, const SDL_Rect& clip) {
  const SDL_Rect core = p.opaque ? SDL_Rect{0, 0, p.width, p.height} : p.opaque_core;
  if (core.w < 3 || core.h < 3) return std::nullopt;
  float u0 = static_cast<float>(core.x + 1), u1 = static_cast<float>(core.x + core.w - 1);
  float v0 = static_cast<float>(core.y + 1), v1 = static_cast<float>(core.y + core.h - 1);
  if (item.size.x < 0) std::tie(u0, u1) = std::pair(p.width - u1, p.width - u0);
  if (item.size.y < 0) std::tie(v0, v1) = std::pair(p.height - v1, p.height - v0);
  const float sx = dst.w / static_cast<float>(p.width), sy = dst.h / static_cast<float>(p.height);
  const int x0 = std::max(clip.x, static_cast<int>(std::ceil(dst.x + u0 * sx)));
  const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::floor(dst.x + u1 * sx)));
  const int y0 = std::max(clip.y, static_cast<int>(std::ceil(dst.y + v0 * sy)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::floor(dst.y + v1 * sy)));
  if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Painter::plan_hidden(const std::vector<DrawItem>& items, std::size_t first, const PixelRect& vp) {
  plans_.assign(items.size() - first, Plan{});
  const SDL_Rect clip = output_area(renderer_);
  std::vector<SDL_Rect> hiders;  // opaque middles of the pictures above, nearest first
  for (std::size_t i = items.size(); i-- > first;) {
    const DrawItem& item = items[i];
    if (item.kind == DrawItem::Kind::Text || !item.picture || !(item.color.a > 0.002f)) continue;
    const float w = std::abs(item.size.x), h = std::abs(item.size.y);
    if (w < 0.5f || h < 0.5f) continue;
    const SDL_FRect dst = place(vp, item.center, w, h);
    Plan& plan = plans_[i - first];
    plan.hidden = std::any_of(hiders.begin(), hiders.end(), [&](const SDL_Rect& r) { return inside(dst, r); });
    if (plan.hidden) continue;
    const Picture* p = pictures_.find(*item.picture);
    if (!p) continue;
    // Drawn around the largest hider over it, when that spares enough pixels.
    long best = kLeastSpared;
    for (const SDL_Rect& r : hiders) {
      if (!clipped_draws_sample_alike_) break;
      const int x0 = std::max(r.x, static_cast<int>(std::ceil(dst.x)));
      const int y0 = std::max(r.y, static_cast<int>(std::ceil(dst.y)));
      const int x1 = std::min(r.x + r.w, static_cast<int>(std::floor(dst.x + dst.w)));
      const int y1 = std::min(r.y + r.h, static_cast<int>(std::floor(dst.y + dst.h)));
      const long area = static_cast<long>(std::max(0, x1 - x0)) * std::max(0, y1 - y0);
      if (area >= best) {
        best = area;
        plan.hole = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
      }
    }
    if (item.color.a >= 1) {
      if (const auto r = hidden_by(*p, item, dst, clip)) {
        hiders.push_back(*r);
        // A see-through picture's opaque middle needs no blending (a panel's, under its text).
        if (clipped_draws_sample_alike_ && !p->opaque && !plan.hole && static_cast<long>(r->w) * r->h >= kLeastSpared)
          plan.solid = *r;
      }
    }
  }
}

void Painter::picture(const DrawItem& item, const PixelRect& vp, const Plan& plan) {
  if (!item.picture) return;
  const Picture* p = pictures_.find(*item.picture);
  if (!p) {
    if (missing_.insert(*item.picture).second)
      std::fprintf(stderr, "trainpuzzle: no picture \"%s\" in the assets\n", item.picture->c_str());
    return;
  }
  const float w = std::abs(item.size.x), h = std::abs(item.size.y);
  if (w < 0.5f || h < 0.5f) return;
  const SDL_FRect dst = place(vp, item.center, w, h);
  int flip = SDL_FLIP_NONE;
  if (item.size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (item.size.y < 0) flip |= SDL_FLIP_VERTICAL;
  tint(p->texture.get(), item.color);
  // Blending reads back every covered pixel; a software rasteriser pays for that on the
  // full-screen backgrounds, which have nothing to blend with.
  const bool blend = !p->opaque || item.color.a < 1;
  SDL_SetTextureBlendMode(p->texture.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const auto flip_as = static_cast<SDL_RendererFlip>(flip);
  const SDL_Rect* inner = plan.hole ? &*plan.hole : plan.solid ? &*plan.solid : nullptr;
  if (!inner) {
    SDL_RenderCopyExF(renderer_, p->texture.get(), nullptr, &dst, 0, nullptr, flip_as);
    return;
  }
  // The same quad each time, clipped: every pixel it reaches is sampled as in one draw.
  // The hole is left out, the solid middle drawn without blending, the bands around as usual.
  const SDL_Rect clip = output_area(renderer_);
  if (plan.solid && !plan.hole) {
    SDL_RenderSetClipRect(renderer_, inner);
    SDL_SetTextureBlendMode(p->texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, p->texture.get(), nullptr, &dst, 0, nullptr, flip_as);
    SDL_SetTextureBlendMode(p->texture.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  const int x0 = std::max(clip.x, static_cast<int>(std::floor(dst.x)));
  const int y0 = std::max(clip.y, static_cast<int>(std::floor(dst.y)));
  const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(dst.x + dst.w)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(dst.y + dst.h)));
  const int ix1 = inner->x + inner->w, iy1 = inner->y + inner->h;
  const SDL_Rect bands[] = {{x0, y0, x1 - x0, inner->y - y0},
                            {x0, iy1, x1 - x0, y1 - iy1},
                            {x0, inner->y, inner->x - x0, inner->h},
                            {ix1, inner->y, x1 - ix1, inner->h}};
  for (const SDL_Rect& band : bands) {
    if (band.w <= 0 || band.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &band);
    SDL_RenderCopyExF(renderer_, p->texture.get(), nullptr, &dst, 0, nullptr, flip_as);
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::label(const DrawItem& item, const PixelRect& vp) {
  if (!item.text) return;
  const TextBlock* b = text_.get(*item.text, item.font_pixels, item.size.x, item.align);
  if (!b) return;
  const float k = item.font_pixels / b->rendered_size;
  const float w = b->width * k, h = b->height * k;
  // Lines stand in the middle of the label's box; the alignment picks the box's side.
  Vec2 center = item.center;
  const float box = std::abs(item.size.x);
  if (item.align == TextAlign::Left) center.x = item.center.x - box / 2 + w / 2;
  if (item.align == TextAlign::Right) center.x = item.center.x + box / 2 - w / 2;
  const SDL_FRect dst = place(vp, center, w, h);
  tint(b->texture.get(), item.color);
  SDL_RenderCopyF(renderer_, b->texture.get(), nullptr, &dst);
}

SurfacePtr capture(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) throw SdlError("no renderer output to capture");
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) throw SdlError("no memory for a screenshot");
  // The clip rectangle limits reading too on some renderers: read the whole output.
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderSetClipRect(renderer, nullptr);
  const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
  if (clipped) SDL_RenderSetClipRect(renderer, &clip);
  if (read != 0) throw SdlError("the screen cannot be read");
  return shot;
}

// Written beside the target and renamed over it, so that a full disk or a crash leaves
// the previous picture or none, never half of one. Only a regular file is replaced: a
// FIFO at the target would block the write forever, a device or folder is no picture.
void save_screenshot(SDL_Renderer* renderer, const std::string& file) {
  SurfacePtr shot = capture(renderer);
  const std::vector<unsigned char> png = encode_png(shot.get());
  const auto failed = [&](const std::string& why) {
    return std::runtime_error("screenshot " + file + " cannot be written: " + why);
  };
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw failed("it is not a regular file");

  // O_EXCL: never through a file or link that someone else put at the temporary name.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = file + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) throw failed(std::strerror(errno));
  }
  if (fd < 0) throw failed("no free temporary name beside it");
  std::size_t done = 0;
  int error = 0;
  while (done < png.size()) {
    const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tmp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tmp.c_str());
    throw failed(std::strerror(error));
  }
}

}  // namespace tp::sdl
