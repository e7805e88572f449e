#pragma once
// Where an object sits in its scene, for messages.
#include <string>

#include "platform/runtime/game_object.h"

namespace sk {

/// The names from the object's root down to it ("Shelves/Shelf1").
std::string object_path(const GameObject& object);

}  // namespace sk
