#pragma once
// Where a finger on the screen lands. A finger that comes down on a shown button belongs to
// the button: lifted over it, the button is clicked. One on a shown slider drags it along with
// the finger. One on an on-screen key holds the key and also reaches the shop behind it; any
// other finger reaches the shop, that is the touchscreen.
// The window and the programs that play feed their touches here, so both meet the same UI.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/handle.h"
#include "platform/runtime/ui/rect_transform.h"

namespace sk {

class World;
class Button;

class TouchRouter {
 public:
  explicit TouchRouter(World& world) : world_(world) {}

  void began(int finger, glm::vec2 pixel);
  void moved(int finger, glm::vec2 pixel);
  void ended(int finger, glm::vec2 pixel);

  /// The topmost shown button, slider or on-screen key under `pixel`, or null.
  GameObject* control_at(glm::vec2 pixel) const;
  /// Where `object` is on the screen now.
  ScreenRect rect_of(const GameObject& object) const;

 private:
  struct Finger {
    int id;
    ObjectRef control;  // the button or key it came down on
    bool to_shop;       // its touch goes on to the touchscreen
  };
  Finger* find(int finger);
  void drag(const Finger& finger, glm::vec2 pixel) const;
  void topmost_under(const GameObject& object, glm::vec2 pixel, GameObject*& found) const;

  World& world_;
  std::vector<Finger> fingers_;
};

/// The world's touch router, made on first use.
TouchRouter& touch_router_of(World& world);

}  // namespace sk
