#include "platform/controls/touch_router.h"

#include <algorithm>

#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/controls/screen_control.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/press_delay.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/top_layer.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

// Ignores enabled and interactable, so the cached list stays right when those change; is_control
// tests them at each lookup.
bool holds_control(const GameObject& object) {
  return object.get_component<Button>() != nullptr || object.get_component<Slider>() != nullptr ||
         object.get_component<ScreenControl>() != nullptr;
}

// The first kind found decides: an object with a disabled button is no control, even if it also
// has a slider.
bool is_control(const GameObject& object) {
  if (const Button* button = object.get_component<Button>())
    return button->interactable && button->enabled();
  if (const Slider* slider = object.get_component<Slider>())
    return slider->interactable && slider->enabled();
  if (const ScreenControl* key = object.get_component<ScreenControl>()) return key->enabled();
  return false;
}

// A picture, or a panel drawn behind its elements, that may come to cover the whole screen.
bool may_cover_screen(const GameObject& object) {
  if (const auto* image = object.get_component<Image>()) return !image->sprite.empty();
  const auto* rect = object.get_component<RectTransform>();
  return rect != nullptr && rect->anchor_min == glm::vec2(0.0f) &&
         rect->anchor_max == glm::vec2(1.0f) && !object.children().empty();
}

// Switched on itself and all the way up.
bool is_shown(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent().get())
    if (!o->active_self()) return false;
  return true;
}

}  // namespace

ScreenRect TouchRouter::rect_of(const GameObject& object) const {
  return screen_rect_of(object, Screen::of(world_).size);
}

void TouchRouter::list_controls(const GameObject& object, std::vector<ObjectRef>* on_top) const {
  // Later siblings are drawn over earlier ones, children over their parent, and the top layer
  // over them all.
  if (on_top != nullptr && object.get_component<TopLayer>() != nullptr) {
    on_top->push_back(object.ref());
    return;
  }
  if (holds_control(object) || may_cover_screen(object)) controls_.push_back(object.ref());
  for (const ObjectRef& child : object.children()) list_controls(*child, on_top);
}

const std::vector<ObjectRef>& TouchRouter::controls() const {
  if (listed_version_ && *listed_version_ == world_.tree_version()) return controls_;
  controls_.clear();
  std::vector<ObjectRef>& on_top = on_top_;
  on_top.clear();
  for (const SceneId scene : {kPersistentScene, world_.active_scene()}) {
    world_.roots(scene, roots_);
    for (const ObjectRef& root : roots_) list_controls(*root, &on_top);
  }
  // By their order, those of one order as listed: an insertion sort, since the layers on top are
  // few and std::stable_sort borrows from the heap each time the tree changes.
  for (std::size_t i = 1; i < on_top.size(); ++i) {
    const ObjectRef top = on_top[i];
    const int order = top_layer_order(*top);
    std::size_t j = i;
    for (; j > 0 && order < top_layer_order(*on_top[j - 1]); --j) on_top[j] = on_top[j - 1];
    on_top[j] = top;
  }
  for (const ObjectRef& top : on_top) list_controls(*top, nullptr);
  listed_version_ = world_.tree_version();
  return controls_;
}

GameObject* TouchRouter::slider_at(glm::vec2 pixel) const {
  GameObject* control = control_at(pixel);
  return control != nullptr && control->get_component<Slider>() != nullptr ? control : nullptr;
}

bool TouchRouter::is_screen_covered_by(const GameObject& object) const {
  if (holds_control(object) || !is_shown(object)) return false;
  const glm::vec2 size = rect_of(object).size(), screen = Screen::of(world_).size;
  return size.x >= screen.x - 1.0f && size.y >= screen.y - 1.0f;
}

GameObject* TouchRouter::control_at(glm::vec2 pixel) const {
  return topmost_at(pixel).control;
}

TouchRouter::Topmost TouchRouter::topmost_at(glm::vec2 pixel) const {
  // The topmost is the last one in drawing order that is shown, live and under the finger; a
  // loading screen drawn over the controls hides them all.
  const std::vector<ObjectRef>& listed = controls();
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    GameObject* object = it->get();
    if (object == nullptr) continue;
    if (is_screen_covered_by(*object)) return {nullptr, true};
    if (is_shown(*object) && is_control(*object) && rect_of(*object).contains(pixel))
      return {object, false};
  }
  return {};
}

TouchRouter::Routing::Routing(TouchRouter& router, TouchObserver::Phase phase, int finger,
                              glm::vec2 pixel)
    : router_(router) {
  // Only the outermost call is the front end's; a finger the router ends itself is not.
  if (router_.routing_ == 0 && router_.observer_ != nullptr)
    router_.observer_->touched(phase, finger, pixel);
  // Raised after the observer is told, so a nested call, such as began ending a stale finger,
  // finds it above zero and stays silent.
  ++router_.routing_;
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
  // With the left edge at 100 and a width of 200, pixel 150 gives 0.25. A finger past the right
  // edge gives more than 1, which is passed on as it is.
  if (width > 0.0f) slider->drag_to((pixel.x - rect.min.x) / width);
}

bool TouchRouter::is_any_control_settling() const {
  for (const ObjectRef& control : controls())
    if (control && holds_control(*control) && control->active_in_hierarchy() &&
        is_on_settling_panel(*control))
      return true;
  return false;
}

void TouchRouter::began(int finger, glm::vec2 pixel) {
  const Routing routing(*this, TouchObserver::Phase::began, finger, pixel);
  if (find(finger) != nullptr) ended(finger, pixel);
  const Topmost topmost = topmost_at(pixel);
  GameObject* control = topmost.control;
  if (topmost.covered || (control != nullptr && is_on_settling_panel(*control))) {
    // A panel that has only just come up takes no press, nor does the shop it covers; nor
    // does anything under a screen that covers it all.
    fingers_.push_back({finger, ObjectRef{}, false, Role::none, pixel, pixel});
    return;
  }
  if (control != nullptr && control->get_component<Slider>() != nullptr) {
    // A slider keeps its finger and follows it.
    fingers_.push_back({finger, control->ref(), false, Role::slider, pixel, pixel});
    drag(fingers_.back(), pixel);
    return;
  }
  const bool on_button = control != nullptr && control->get_component<Button>() != nullptr;
  if (control != nullptr)
    if (ScreenControl* key = control->get_component<ScreenControl>()) key->press_down();
  Role role = Role::none;
  if (control == nullptr) {
    const bool left = pixel.x < Screen::of(world_).size.x * 0.5f;
    role = left != sticks_.left_handed ? Role::stick : Role::look;
  }
  fingers_.push_back(
      {finger, control != nullptr ? control->ref() : ObjectRef{}, !on_button, role, pixel, pixel});
  if (!on_button) input_of(world_).touch_began(finger, pixel);
}

void TouchRouter::moved(int finger, glm::vec2 pixel) {
  const Routing routing(*this, TouchObserver::Phase::moved, finger, pixel);
  Finger* f = find(finger);
  if (f == nullptr) return;
  switch (f->role) {
    case Role::slider:
      drag(*f, pixel);
      return;
    case Role::stick: {
      // The floor of one pixel keeps the division below from dividing by zero. At a height of 1000
      // and a radius of 0.12 the throw is 120 pixels, so a slide of 60 gives 0.5.
      const float throw_pixels = std::max(1.0f, sticks_.stick_radius * Screen::of(world_).size.y);
      input_of(world_).stick_moved((pixel - f->start) / throw_pixels);
      break;
    }
    case Role::look:
      // Measured from the last position, unlike the stick, which measures from the start.
      input_of(world_).pointer_moved((pixel - f->last) * sticks_.look_per_pixel);
      break;
    case Role::none:
      break;
  }
  f->last = pixel;
  if (f->to_shop) input_of(world_).touch_moved(finger, pixel);
}

void TouchRouter::ended(int finger, glm::vec2 pixel) {
  const Routing routing(*this, TouchObserver::Phase::ended, finger, pixel);
  Finger* f = find(finger);
  if (f == nullptr) return;
  // Copied because the record is erased next, before any control or input is called.
  const Finger held = *f;
  std::erase_if(fingers_, [finger](const Finger& g) { return g.id == finger; });
  if (held.role == Role::slider) {
    drag(held, pixel);
    return;
  }
  // A finger that never left its start has not pushed the stick, so a plain tap leaves it alone.
  if (held.role == Role::stick && held.last != held.start)
    input_of(world_).stick_moved({0.0f, 0.0f});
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
