#pragma once
#include "platform/runtime/game_object.h"

namespace sk {

/// Copies the tree under `source` into `scene` without any callback: names, tags, layers,
/// activation, local placement, components and their fields. References to objects and
/// components inside the tree are remapped into the copy; the rest are kept.
GameObject& clone_tree(World& world, GameObject& source, SceneId scene);

}  // namespace sk
