// Reading a window's name and icon from the X server, and sending it keys.
#include "x11_window.h"

#include <cstdlib>
#include <gtest/gtest.h>

#ifdef TP_TEST_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace tp::test {

#ifdef TP_TEST_X11
namespace {

// An X server resets itself when its last client leaves and refuses connections for a
// moment while it does: a test that closes its window and opens the next at once (each
// SDL start and quit is a connection of its own) could then find no display. One
// connection held for the whole test program keeps the server from resetting under it.
class HoldTheXServer : public testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("DISPLAY")) held_ = XOpenDisplay(nullptr);
  }
  void TearDown() override {
    if (held_) XCloseDisplay(held_);
    held_ = nullptr;
  }

 private:
  ::Display* held_ = nullptr;
};

[[maybe_unused]] testing::Environment* const kHoldTheXServer = testing::AddGlobalTestEnvironment(new HoldTheXServer);

template <typename T>
std::optional<std::vector<T>> property(SDL_Window* window, const char* name, const char* type) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return std::nullopt;
  ::Display* x = wm.info.x11.display;
  XSync(x, False);
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<T> out;
  if (XGetWindowProperty(x, wm.info.x11.window, XInternAtom(x, name, False), 0, 1 << 20, False,
                         XInternAtom(x, type, False), &actual, &format, &count, &after, &data) == Success &&
      data) {
    // 32-bit items come as longs, 8-bit ones as bytes.
    const T* begin = reinterpret_cast<const T*>(data);
    out.assign(begin, begin + count);
  }
  if (data) XFree(data);
  return out;
}

}  // namespace

std::optional<std::string> x11_window_name(SDL_Window* window) {
  auto bytes = property<char>(window, "_NET_WM_NAME", "UTF8_STRING");
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<unsigned long>> x11_window_icon(SDL_Window* window) {
  return property<unsigned long>(window, "_NET_WM_ICON", "CARDINAL");
}

std::optional<ScreenPixels> x11_window_pixels(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return std::nullopt;
  ::Display* x = wm.info.x11.display;
  XSync(x, False);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(x, wm.info.x11.window, &a) || a.map_state != IsViewable) return std::nullopt;
  XImage* image = XGetImage(x, wm.info.x11.window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  ScreenPixels out{a.width, a.height, {}};
  out.rgb.reserve(static_cast<std::size_t>(a.width) * a.height);
  for (int y = 0; y < a.height; ++y)
    for (int xx = 0; xx < a.width; ++xx) out.rgb.push_back(XGetPixel(image, xx, y) & 0xffffff);
  XDestroyImage(image);
  return out;
}

std::optional<std::pair<int, int>> x11_minimum_size(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XSync(wm.info.x11.display, False);
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(wm.info.x11.display, wm.info.x11.window, &hints, &supplied) || !(hints.flags & PMinSize))
    return std::nullopt;
  return std::pair<int, int>{hints.min_width, hints.min_height};
}

bool x11_press_key(SDL_Window* window, const char* key_name, bool shift) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  ::Display* x = wm.info.x11.display;
  const KeySym sym = XStringToKeysym(key_name);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x, sym);
  if (code == 0) return false;
  XKeyEvent e{};
  e.display = x;
  e.window = wm.info.x11.window;
  e.root = DefaultRootWindow(x);
  e.same_screen = True;
  e.keycode = code;
  e.state = shift ? ShiftMask : 0;
  e.time = CurrentTime;
  for (int type : {KeyPress, KeyRelease}) {
    e.type = type;
    XSendEvent(x, e.window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
  }
  XFlush(x);
  return true;
}
#else
bool x11_press_key(SDL_Window*, const char*, bool) { return false; }
std::optional<std::string> x11_window_name(SDL_Window*) { return std::nullopt; }
std::optional<std::vector<unsigned long>> x11_window_icon(SDL_Window*) { return std::nullopt; }
std::optional<std::pair<int, int>> x11_minimum_size(SDL_Window*) { return std::nullopt; }
std::optional<ScreenPixels> x11_window_pixels(SDL_Window*) { return std::nullopt; }
#endif

}  // namespace tp::test
