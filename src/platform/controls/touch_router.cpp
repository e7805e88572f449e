#include "platform/controls/touch_router.h"

#include <algorithm>

#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/controls/screen_control.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

bool is_control(const GameObject& object) {
  if (const Button* button = object.get_component<Button>())
    return button->interactable && button->enabled();
  if (const Slider* slider = object.get_component<Slider>())
    return slider->interactable && slider->enabled();
  if (const ScreenControl* key = object.get_component<ScreenControl>()) return key->enabled();
  return false;
}

}  // namespace

ScreenRect TouchRouter::rect_of(const GameObject& object) const {
  return screen_rect_of(object, Screen::of(world_).size);
}

void TouchRouter::topmost_under(const GameObject& object, glm::vec2 pixel,
                                GameObject*& found) const {
  if (!object.active_self()) return;
  // Later siblings are drawn over earlier ones, children over their parent.
  if (is_control(object) && rect_of(object).contains(pixel))
    found = const_cast<GameObject*>(&object);
  for (const ObjectRef& child : object.children()) topmost_under(*child, pixel, found);
}

GameObject* TouchRouter::control_at(glm::vec2 pixel) const {
  GameObject* found = nullptr;
  for (const SceneId scene : {kPersistentScene, world_.active_scene()})
    for (const ObjectRef& root : world_.roots(scene)) topmost_under(*root, pixel, found);
  return found;
}

TouchRouter::Finger* TouchRouter::find(int finger) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [finger](const Finger& f) { return f.id == finger; });
  return it != fingers_.end() ? &*it : nullptr;
}

void TouchRouter::drag(const Finger& finger, glm::vec2 pixel) const {
  GameObject* control = finger.control.get();
  Slider* slider = control != nullptr ? control->get_component<Slider>() : nullptr;
  if (slider == nullptr) return;
  // Left to right across the slider's own rectangle, wherever the finger is now.
  const ScreenRect rect = rect_of(*control);
  const float width = rect.size().x;
  if (width > 0.0f) slider->drag_to((pixel.x - rect.min.x) / width);
}

void TouchRouter::began(int finger, glm::vec2 pixel) {
  if (find(finger) != nullptr) ended(finger, pixel);
  GameObject* control = control_at(pixel);
  // Buttons and sliders keep their finger to themselves; on-screen keys share it with the shop.
  const bool owned = control != nullptr && control->get_component<ScreenControl>() == nullptr;
  if (control != nullptr)
    if (ScreenControl* key = control->get_component<ScreenControl>()) key->press_down();
  fingers_.push_back({finger, control != nullptr ? control->ref() : ObjectRef{}, !owned});
  drag(fingers_.back(), pixel);
  if (!owned) input_of(world_).touch_began(finger, pixel);
}

void TouchRouter::moved(int finger, glm::vec2 pixel) {
  const Finger* f = find(finger);
  if (f == nullptr) return;
  drag(*f, pixel);
  if (f->to_shop) input_of(world_).touch_moved(finger, pixel);
}

void TouchRouter::ended(int finger, glm::vec2 pixel) {
  Finger* f = find(finger);
  if (f == nullptr) return;
  const Finger held = *f;
  std::erase_if(fingers_, [finger](const Finger& g) { return g.id == finger; });
  drag(held, pixel);
  if (GameObject* control = held.control.get()) {
    if (ScreenControl* key = control->get_component<ScreenControl>()) key->press_up();
    // A finger slid off the button before it lifted cancels the click, as on a phone.
    if (Button* button = control->get_component<Button>();
        button != nullptr && rect_of(*control).contains(pixel) && control->active_in_hierarchy())
      button->click();
  }
  if (held.to_shop) input_of(world_).touch_ended(finger, pixel);
}

TouchRouter& touch_router_of(World& world) {
  if (TouchRouter* router = world.service<TouchRouter>()) return *router;
  return world.set_service(std::make_unique<TouchRouter>(world));
}

}  // namespace sk
