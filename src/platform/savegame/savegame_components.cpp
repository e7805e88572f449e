/*
 * Adds the save game's two component types, the mark and the manager, to the given registry.
 */
#include "platform/savegame/savegame_components.h"

#include "platform/runtime/world.h"
#include "platform/savegame/save_game_manager.h"
#include "platform/savegame/saveable_object.h"

namespace sk {

void register_savegame_components(ComponentRegistry& registry) {
  registry.add<SaveableObject>();
  registry.add<SaveGameManager>();
}

}  // namespace sk
