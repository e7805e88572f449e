/*
 * Fills one ComponentRegistry with the game's component types, partly through the register
 * functions of other modules and partly by adding types directly. GameSession's constructor calls
 * it on the new world's registry before it sets the content root, so the types are in place before
 * a scene is loaded. The calls run in a fixed order, and that order is part of the result.
 */
#include "game/game_components.h"

#include "checkout/checkout_components.h"
#include "core/bonus_coin.h"
#include "core/gameplay_manager.h"
#include "core/hud.h"
#include "core/sound_board.h"
#include "customers/customer_components.h"
#include "customers/queue_walkers/queue_walker_components.h"
#include "interaction/interaction_components.h"
#include "item_motion/item_motion_components.h"
#include "monetisation/monetisation_components.h"
#include "platform/actors/actor_components.h"
#include "platform/bodies/bodies_components.h"
#include "platform/runtime/component_type.h"
#include "platform/savegame/savegame_components.h"
#include "scenes/purchase_intro_components.h"
#include "scenes/scene_components.h"
#include "stock/order_components.h"
#include "stock/shelf_components.h"

namespace sk {

void register_game_components(ComponentRegistry& registry) {
  register_bodies_components(registry);
  register_actor_components(registry);
  register_queue_walkers(registry);
  register_savegame_components(registry);
  // Each Mode makes a separate type out of these templates, so both must be added. SoundBoard,
  // further down, is no template and is added once.
  registry.add<GameplayManager<Mode::grocery>>();
  registry.add<GameplayManager<Mode::electronics>>();
  registry.add<HudT<Mode::grocery>>();
  registry.add<HudT<Mode::electronics>>();
  registry.add<BonusCoinT<Mode::grocery>>();
  registry.add<BonusCoinT<Mode::electronics>>();
  registry.add<SoundBoard>();
  register_purchase_intro_components(registry);
  register_item_motion_components(registry);
  register_shelf_components(registry);
  // The spawners keep their place before the order store's components in the registry.
  register_customer_spawners(registry);
  register_order_components(registry);
  register_checkout_components(registry);
  register_interaction_components(registry);
  register_customer_components(registry);
  register_scene_components(registry);
  register_monetisation_components(registry);
}

}  // namespace sk
