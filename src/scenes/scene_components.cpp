/*
 * Fills the caller's registry with the scene-flow component types, one `add` for each type.
 */
#include "scenes/scene_components.h"

#include "platform/runtime/component.h"
#include "platform/runtime/component_type.h"
#include "scenes/back_key.h"
#include "scenes/game_promotion.h"
#include "scenes/main_menu.h"
#include "scenes/menu_buttons.h"
#include "scenes/rating_panel.h"
#include "scenes/scene_exits.h"
#include "scenes/splash_screen.h"
#include "scenes/start_router.h"

namespace sk {

void register_scene_components(ComponentRegistry& registry) {
  registry.add<SplashScreen>();
  registry.add<MainMenuManager>();
  registry.add<StartRouter>();
  registry.add<MenuButtons>();
  registry.add<RatingPanel>();
  registry.add<GamePromotion>();
  registry.add<BackKey>();
  // The exits are a template, so each mode is a type of its own with its own `kTypeName`; a
  // further mode would need its own line.
  registry.add<SceneExitsT<Mode::grocery>>();
  registry.add<SceneExitsT<Mode::electronics>>();
}

}  // namespace sk
