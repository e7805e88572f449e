/*
 * Enters the game's component types in the registry the caller hands over, one call per type.
 */
#include "core/game_components.h"

#include "core/gameplay_manager.h"
#include "platform/runtime/component_type.h"
#include "scenes/sound_board.h"

namespace sk {

void register_game_components(ComponentRegistry& registry) {
  registry.add<Gameplay_Handler>();
  registry.add<GpManager>();
  registry.add<AudioManager>();
}

}  // namespace sk
