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
  bool hidden = false;  // drawn but not shown (benchmarks)
  bool vsync = true;
};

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
  /// The last drawn picture as RGBA rows from the top.
  std::vector<std::uint8_t> read_pixels(glm::ivec2& size) const;

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace sk::desktop
