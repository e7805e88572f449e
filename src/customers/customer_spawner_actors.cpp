/*
 * Reaches components through the method or type name they declare instead of their C++ type,
 * acting on the first match and returning false when none fits.
 */
#include "customers/customer_spawner_actors.h"

#include <algorithm>

#include "platform/runtime/world.h"

namespace sk {

bool set_path_speed(GameObject& body, float speed) {
  for (const SlotId& id : body.component_ids())
    if (Component* c = body.world().component(id))
      if (c->call_method(kPathSpeedMethod, MethodArg{speed})) return true;
  return false;
}

bool enable_animation(GameObject& object) {
  for (const SlotId& id : object.component_ids()) {
    Component* c = object.world().component(id);
    // An id may yield no component; it is passed over and the search goes on.
    if (c == nullptr) continue;
    if (std::find(std::begin(kAnimationTypes), std::end(kAnimationTypes), c->type_name()) ==
        std::end(kAnimationTypes))
      continue;
    c->set_enabled(true);
    return true;
  }
  return false;
}

}  // namespace sk
