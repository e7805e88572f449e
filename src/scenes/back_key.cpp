#include "scenes/back_key.h"

#include <string_view>

#include "platform/controls/input_service.h"
#include "platform/controls/touch_router.h"
#include "platform/input/input_system.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/ui/button.h"

namespace sk {
namespace {

Button* shown_button_named(GameObject& object, std::string_view name) {
  if (!object.active_in_hierarchy()) return nullptr;
  if (object.name() == name)
    if (auto* button = object.get_component<Button>(); button != nullptr && button->interactable)
      return button;
  for (const ObjectRef& child : object.children())
    if (Button* found = shown_button_named(*child, name)) return found;
  return nullptr;
}

}  // namespace

void BackKey::update() {
  if (!input_of(world()).keyboard().went_down(Key::escape)) return;
  const TouchRouter& router = touch_router_of(world());
  for (const std::string_view name : {"Resume", "Pause"})
    if (Button* button = shown_button_named(game_object(), name)) {
      // Only a button a finger could press: one under the loading screen is not.
      const GameObject& object = button->game_object();
      if (router.control_at(router.rect_of(object).centre()) != &object) return;
      // The key itself is what a recorded game replays, so the button is pressed here, not
      // tapped through the router.
      button->click();
      return;
    }
}

}  // namespace sk
