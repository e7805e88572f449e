#include "app/desktop/window.h"

#include <algorithm>
#include <string_view>

#include <glm/common.hpp>

#include <SDL.h>

#include "app/desktop/gl.h"

namespace sk::desktop {
namespace {

// Enough of a window to see it and take hold of its title bar.
constexpr int kReachablePoints = 64;

std::vector<DesktopArea> screens() {
  std::vector<DesktopArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) areas.push_back({{r.x, r.y}, {r.w, r.h}});
  }
  return areas;
}

}  // namespace

bool reachable_on_screens(glm::ivec2 position, glm::ivec2 size,
                          const std::vector<DesktopArea>& screens) {
  const glm::ivec2 need = glm::min(size, glm::ivec2(kReachablePoints));
  for (const DesktopArea& screen : screens) {
    const glm::ivec2 lo = glm::max(position, screen.min);
    const glm::ivec2 hi = glm::min(position + size, screen.min + screen.size);
    if (hi.x - lo.x >= need.x && hi.y - lo.y >= need.y) return true;
  }
  return false;
}

std::optional<Window> Window::open(const WindowDef& def, std::string& error) {
  // SIGTERM and SIGINT are the game's own to catch (the day is kept at the end of the frame);
  // SDL's handlers would only turn them into a quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return std::nullopt;
  }
  // Without a screen SDL falls back to drawing off screen; that is no window to play in,
  // unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
      (asked == nullptr || std::string_view(asked) != driver)) {
    error = std::string("cannot open a window: no display (SDL fell back to '") + driver + "')";
    SDL_Quit();
    return std::nullopt;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // A phone is touched, not clicked: touches are the primary input, and the mouse stands in
  // for one finger. SDL's synthetic mouse events from touches would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A place remembered from a screen that is gone (unplugged, another layout) is not used.
  glm::ivec2 at(SDL_WINDOWPOS_CENTERED);
  if (def.position && reachable_on_screens(*def.position, {def.width, def.height}, screens()))
    at = *def.position;
  SDL_Window* window =
      SDL_CreateWindow(def.title.c_str(), at.x, at.y, def.width, def.height, flags);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return std::nullopt;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return std::nullopt;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  return Window(window, context);
}

// The source is emptied so that its destructor does nothing. Window::open depends on this: its
// temporary is moved into the optional and destroyed straight after.
Window::Window(Window&& other) noexcept : window_(other.window_), context_(other.context_) {
  other.window_ = nullptr;
  other.context_ = nullptr;
}

Window::~Window() {
  if (window_ == nullptr) return;
  // The order matters: the context goes before its window, and SDL is shut down last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

glm::ivec2 Window::drawable_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

float Window::pixel_scale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window 1280 points wide with 2560 pixels gives 2. A width of zero gives 1 and avoids the
  // division.
  return w > 0 ? static_cast<float>(drawable_size().x) / static_cast<float>(w) : 1.0f;
}

void Window::swap() const {
  SDL_GL_SwapWindow(window_);
}

void Window::set_fullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::restore(glm::ivec2 size, std::optional<glm::ivec2> position) {
  SDL_SetWindowSize(window_, size.x, size.y);
  if (position) SDL_SetWindowPosition(window_, position->x, position->y);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::position() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

std::vector<std::uint8_t> Window::read_pixels(glm::ivec2& size) const {
  size = drawable_size();
  const auto row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.y));
  // Rows are packed without padding, which matches the row length computed above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the back buffer, so call this after drawing and before swap; after a swap its contents
  // are undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<std::uint8_t> top_down(bottom_up.size());
  // OpenGL delivers the bottom row first. With 720 rows, row 0 of the result comes from row 719.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottom_up.data() + row * static_cast<std::size_t>(size.y - 1 - y), row,
                top_down.data() + row * static_cast<std::size_t>(y));
  return top_down;
}

}  // namespace sk::desktop
