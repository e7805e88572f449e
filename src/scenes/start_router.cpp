/*
 * Enabling this component hands control to a loading screen at once, choosing its target from one
 * stored flag: the menu when it is non-zero, the purchase scene when it is 0.
 */
#include "scenes/start_router.h"

#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

void StartRouter::on_enable() {
  const bool intro_seen = world().store().get_int(keys_for(Mode::electronics).intro_seen) != 0;
  start_loading_screen(*this, intro_seen ? kMenuManagerScene : kPurchaseScene,
                       default_loading_screen(loading_screen, loading_slider));
}

void StartRouter::visit(FieldVisitor& v) {
  v("loading_screen", loading_screen);
  v("loading_slider", loading_slider);
}

}  // namespace sk
