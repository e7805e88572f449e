/*
 * Counts texture changes in a revision number and resolves material names through the current
 * world on each call.
 */
#include "platform/runtime/material.h"

#include "platform/runtime/world.h"

namespace sk {

void Material::set_main_texture(std::string texture) {
  main_texture_ = std::move(texture);
  ++revision_;
}

Material* MaterialRef::get() const {
  World* world = World::current();
  if (world == nullptr || name.empty()) return nullptr;
  return world->scenes().loader().materials().find(name);
}

}  // namespace sk
