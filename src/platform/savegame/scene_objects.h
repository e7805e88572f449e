#pragma once
// The objects of one scene, inactive ones included, for saving and restoring.
#include <vector>

#include "platform/runtime/world.h"

namespace sk {

class SaveableObject;

/// Every object of `scene`, each parent before its children.
std::vector<GameObject*> objects_of_scene(World& world, SceneId scene);

struct Saveable {
  GameObject* object;
  SaveableObject* mark;
};

/// The objects of `scene` whose SaveableObject is enabled, in the order of objects_of_scene.
std::vector<Saveable> saveables_of_scene(World& world, SceneId scene);

}  // namespace sk
