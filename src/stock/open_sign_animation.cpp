#include "stock/open_sign_animation.h"

#include <string>

#include "platform/runtime/world.h"

namespace sk {

bool play_animation_state(const ObjectRef& animated, std::string_view name) {
  GameObject* object = animated.get();
  if (object == nullptr) return false;
  const MethodArg arg{std::string(name)};
  // A clip player's "Play" takes no name, so its named form is asked for first.
  for (std::string_view method : kPlayNamedMethods)
    for (const SlotId& id : object->component_ids())
      if (Component* c = object->world().component(id))
        if (c->call_method(method, arg)) return true;
  return false;
}

}  // namespace sk
