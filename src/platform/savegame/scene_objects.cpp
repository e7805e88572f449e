/*
 * Flattens a scene's object tree into a list and filters out of it the objects with an enabled
 * mark.
 */
#include "platform/savegame/scene_objects.h"

#include "platform/savegame/saveable_object.h"

namespace sk {

std::vector<GameObject*> objects_of_scene(World& world, SceneId scene) {
  std::vector<GameObject*> found;
  for (const ObjectRef& root : world.roots(scene))
    if (GameObject* o = root.get()) found.push_back(o);
  // The list doubles as the queue: children are appended during the walk, so size() is read anew
  // and entries are reached by index.
  for (std::size_t i = 0; i < found.size(); ++i)
    for (const ObjectRef& child : found[i]->children())
      if (GameObject* c = child.get()) found.push_back(c);
  return found;
}

std::vector<Saveable> saveables_of_scene(World& world, SceneId scene) {
  std::vector<Saveable> found;
  for (GameObject* o : objects_of_scene(world, scene))
    if (SaveableObject* mark = o->get_component<SaveableObject>();
        mark != nullptr && mark->enabled())
      found.push_back({o, mark});
  return found;
}

}  // namespace sk
