// WebGL drawing of the draw list.
#include "platform/web/painter.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tp::web {

namespace {

// Positions come in canvas pixels from the top left, with y downwards, and leave in clip space,
// with y upwards. On a canvas 800 wide, x = 200 gives -0.5; y = 0 gives 1, the top edge.
constexpr const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_size;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
})";

// The texture coordinates in full precision where the phone has it: a small picture of an
// atlas page is a few hundredths of the page, where half precision would miss its pixels.
constexpr const char* kFragmentShader = R"(
precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_uv;
#else
varying vec2 v_uv;
#endif
uniform sampler2D u_tex;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; })";

// The attribute offsets in build() and the order of values appended in paint() must both follow
// this layout.
constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a (color premultiplied)

// The compile status is not read here: a shader that fails makes the link fail, which checked()
// reports.
GLuint compile(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

}  // namespace

Painter::Painter(Pictures& pictures, Labels& labels) : pictures_(pictures), labels_(labels) { build(); }

void Painter::rebuild() {
  // The old names died with the lost context; deleting them would only make GL errors.
  checked_ = false;
  build();
}

void Painter::build() {
  program_ = glCreateProgram();
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Bound locations take effect only at the next link, so these come before glLinkProgram. The
  // numbers 0 to 2 are the ones the vertex pointers below use.
  glBindAttribLocation(program_, 0, "a_pos");
  glBindAttribLocation(program_, 1, "a_uv");
  glBindAttribLocation(program_, 2, "a_color");
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  // NOTE: the link status is read after the first frame (checked()): asking now would
  // make the browser compile at once and hold the first frame back.
  glUseProgram(program_);
  size_uniform_ = glGetUniformLocation(program_, "u_size");
  // Sets a uniform of the program in use, hence after glUseProgram. Unit 0 is the one made active
  // at the end of build().
  glUniform1i(glGetUniformLocation(program_, "u_tex"), 0);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Each pointer remembers the buffer bound at this moment, so the buffer is bound first. paint()
  // then only refills that same buffer and need not set the pointers again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glEnable(GL_BLEND);
  // The source is added unscaled because its color already carries its alpha; GL_SRC_ALPHA would
  // apply it twice and darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

bool Painter::checked() {
  if (checked_) return true;
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  // Only success is remembered; after a failure the next call asks again.
  checked_ = ok != 0;
  return checked_;
}

Painter::~Painter() {
  glDeleteBuffers(1, &buffer_);
  glDeleteProgram(program_);
}

void Painter::paint(const std::vector<DrawItem>& items, int canvas_w, int canvas_h, const PixelRect& vp) {
  // The whole canvas is drawn on, not only the viewport: the backgrounds, made larger
  // than 16:9, fill what would otherwise be bars.
  glViewport(0, 0, canvas_w, canvas_h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  waiting_.clear();
  if (vp.w <= 0 || vp.h <= 0) return;

  quads_.clear();
  for (const auto& item : items) {
    if (!(item.color.a > 0.002f)) continue;
    if (item.kind == DrawItem::Kind::Text)
      label(item, vp);
    else
      picture(item, vp);
  }
  labels_.end_frame();
  if (quads_.empty()) return;

  vertices_.clear();
  for (const Quad& q : quads_) {
    const float u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
    const float a = std::clamp(q.color.a, 0.0f, 1.0f);
    const float r = std::clamp(q.color.r, 0.0f, 1.0f) * a, g = std::clamp(q.color.g, 0.0f, 1.0f) * a,
                b = std::clamp(q.color.b, 0.0f, 1.0f) * a;
    const float corners[6][4] = {{q.x, q.y, u0, v0},       {q.x + q.w, q.y, u1, v0},       {q.x, q.y + q.h, u0, v1},
                                 {q.x + q.w, q.y, u1, v0}, {q.x + q.w, q.y + q.h, u1, v1}, {q.x, q.y + q.h, u0, v1}};
    for (const auto& c : corners) vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], r, g, b, a});
  }
  glUseProgram(program_);
  glUniform2f(size_uniform_, static_cast<float>(canvas_w), static_cast<float>(canvas_h));
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  std::size_t first = 0;
  while (first < quads_.size()) {
    std::size_t end = first + 1;
    while (end < quads_.size() && quads_[end].texture == quads_[first].texture) ++end;
    glBindTexture(GL_TEXTURE_2D, quads_[first].texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
    first = end;
  }
}

bool Painter::waited_for_arrived() {
  bool arrived = false;
  for (const std::string& id : waiting_) arrived = pictures_.find(id) != nullptr || arrived;
  pictures_.take_waiting();
  return arrived;
}

void Painter::picture(const DrawItem& item, const PixelRect& vp) {
  if (!item.picture) return;
  const Picture* p = pictures_.find(*item.picture);
  if (!p) {
    if (pictures_.take_waiting() > 0) waiting_.push_back(*item.picture);
    return;
  }
  const float w = std::abs(item.size.x), h = std::abs(item.size.y);
  if (w < 0.5f || h < 0.5f) return;
  // A negative size mirrors the picture: its part of the texture read the other way.
  const bool flip_x = item.size.x < 0, flip_y = item.size.y < 0;
  quads_.push_back({p->texture, static_cast<float>(vp.x) + item.center.x - w / 2,
                    static_cast<float>(vp.y + vp.h) - item.center.y - h / 2, w, h, flip_x ? p->u1 : p->u0,
                    flip_y ? p->v1 : p->v0, flip_x ? p->u0 : p->u1, flip_y ? p->v0 : p->v1, item.color});
}

void Painter::label(const DrawItem& item, const PixelRect& vp) {
  if (!item.text) return;
  const Label* l = labels_.get(*item.text, item.font_pixels, item.size.x, item.align);
  if (!l) return;
  const float k = item.font_pixels / static_cast<float>(l->rendered_size);
  const float w = l->width * k, h = l->height * k;
  // Lines stand in the middle of the label's box; the alignment picks the box's side.
  float cx = item.center.x;
  const float box = std::abs(item.size.x);
  if (item.align == TextAlign::Left) cx = item.center.x - box / 2 + w / 2;
  if (item.align == TextAlign::Right) cx = item.center.x + box / 2 - w / 2;
  quads_.push_back({l->texture, static_cast<float>(vp.x) + cx - w / 2,
                    static_cast<float>(vp.y + vp.h) - item.center.y - h / 2, w, h, 0, 0, 1, 1, item.color});
}

}  // namespace tp::web
