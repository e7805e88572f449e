#pragma once
// The desktop window and its OpenGL 3.3 core context, made with SDL.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace sk::desktop {

struct WindowDef {
  std::string title = "Storekeeper";
  int width = 1280;
  int height = 720;
  /// Where on the desktop, from its top left; none, or a place off every screen: centred.
  std::optional<glm::ivec2> position;
  bool fullscreen = false;  // the whole screen, at the desktop's own resolution
  bool hidden = false;      // drawn but not shown (benchmarks)
  bool vsync = true;
};

/// A screen's area on the desktop, from the desktop's top left.
struct DesktopArea {
  glm::ivec2 min{0};
  glm::ivec2 size{0};
};

/// Whether a window at `position` of `size` shows enough of itself on one of `screens` for
/// the player to see it and take hold of it.
bool reachable_on_screens(glm::ivec2 position, glm::ivec2 size,
                          const std::vector<DesktopArea>& screens);

/// One window with its context current on the calling thread. SDL's video, audio, events and
/// game controller parts live as long as it does.
class Window {
 public:
  /// Null with `error` filled when SDL or the context cannot be had (no display, no GL 3.3).
  static std::optional<Window> open(const WindowDef& def, std::string& error);
  Window(Window&& other) noexcept;
  Window& operator=(Window&&) = delete;
  Window(const Window&) = delete;
  ~Window();

  SDL_Window* sdl() const { return window_; }
  void* context() const { return context_; }
  /// Pixels of the picture (may differ from the window's size on a high-density screen).
  glm::ivec2 drawable_size() const;
  /// Pixels per point of the window's size, for dp-sized targets.
  float pixel_scale() const;
  void swap() const;
  /// Full screen at the desktop's resolution, or back to the window as it was.
  void set_fullscreen(bool on);
  bool fullscreen() const;
  /// Gives the window `size` again, and `position` when there is one.
  void restore(glm::ivec2 size, std::optional<glm::ivec2> position);
  /// The window's size in points and its place on the desktop (when not full screen).
  glm::ivec2 size() const;
  glm::ivec2 position() const;
  /// The last drawn picture as RGBA rows from the top.
  std::vector<std::uint8_t> read_pixels(glm::ivec2& size) const;

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace sk::desktop
