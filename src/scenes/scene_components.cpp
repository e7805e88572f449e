#include "scenes/scene_components.h"

#include "platform/runtime/component.h"
#include "platform/runtime/component_type.h"
#include "scenes/in_game_promo.h"
#include "scenes/main_menu_manager.h"
#include "scenes/menu_handler.h"
#include "scenes/rate_us_panel.h"
#include "scenes/splash_screen.h"
#include "scenes/start_router.h"

namespace sk {

void register_scene_components(ComponentRegistry& registry) {
  registry.add<SplashScreen>();
  registry.add<MainMenu_Manager>();
  registry.add<StartScene>();
  registry.add<MenuHandler>();
  registry.add<RatesUsPanel>();
  registry.add<InGamePromo>();
}

}  // namespace sk
