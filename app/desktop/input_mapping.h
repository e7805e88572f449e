#pragma once
#include <functional>
#include <vector>
// SDL's events as the game's input: fingers and the mouse through the touch router (the mouse
// is one finger), the keyboard and the gamepad as devices of the input system, whose desktop
// bindings (an action asset of the game's own) walk, look and press the on-screen keys.
#include <cstdint>
#include <map>
#include <memory>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace sk {
class World;
class InputActionAsset;
class InputAction;
}  // namespace sk

namespace sk::desktop {

struct InputTuning {
  float look_sensitivity = 1.0f;  // times the bindings' own
  bool left_handed = false;
};

class InputMapper {
 public:
  /// `bindings`: the desktop action asset (built on the world's input system), or null.
  InputMapper(World& world, std::unique_ptr<InputActionAsset> bindings);
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  /// `pixels`: the drawable size; `window`: the window's size in SDL's units.
  void handle(const SDL_Event& event, glm::vec2 pixels, glm::vec2 window);
  /// Once per frame before the world's tick: the bound actions turn into walking, looking and
  /// the on-screen keys.
  void before_frame();
  void set_tuning(const InputTuning& tuning);
  /// True when the last event was the window's close or the player asked to leave.
  bool quit() const { return quit_; }

 private:
  glm::vec2 to_pixel(float x, float y, glm::vec2 pixels, glm::vec2 window) const;
  void press_key_button(char key, bool down);
  void click_named(const char* name);
  void open_controller(int index);

  World& world_;
  std::unique_ptr<InputActionAsset> bindings_;
  InputAction* move_ = nullptr;
  InputAction* look_ = nullptr;
  InputTuning tuning_;
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> router finger
  int next_finger_ = 1;                  // 0 is the mouse
  bool mouse_down_ = false;
  bool quit_ = false;
  glm::vec2 last_stick_{0.0f};
  // What the bound actions asked for during the frame, done before the next one, where a
  // front end gives the world its input (and a recording hears it).
  std::vector<std::function<void()>> deferred_;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace sk::desktop
