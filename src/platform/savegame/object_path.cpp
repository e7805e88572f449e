/*
 * Builds an object's path by walking up its parents, putting each name in front.
 */
#include "platform/savegame/object_path.h"

namespace sk {

std::string object_path(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent().get(); p != nullptr; p = p->parent().get())
    path = p->name() + "/" + path;
  return path;
}

}  // namespace sk
