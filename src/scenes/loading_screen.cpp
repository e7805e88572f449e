#include "scenes/loading_screen.h"

#include <cassert>

#include <fmt/format.h>

#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

Routine load_scene(Component& host, std::string scene_to_load, LoadingScreenDef def) {
  assert((!def.ad_step || def.ad_taken != nullptr) &&
         "An advertising step needs the host's ads_loaded flag in ad_taken");
  World& world = host.world();
  if (GameObject* screen = def.screen.get()) screen->set_active(true);
  if (def.on_show) def.on_show();
  const int number = def.seconds;
  float i = 0.0f;
  while (true) {
    const float frame = world.delta_time();
    if (Slider* slider = def.slider.get())
      slider->set_value(slider->value() + frame / static_cast<float>(number));
    if (def.ad_step && def.ad_taken != nullptr && !*def.ad_taken && i > def.ad_after_seconds) {
      *def.ad_taken = true;
      def.ad_step();
    }
    // A wait always lasts at least until the next frame, even before any time has passed.
    if (frame > 0.0f)
      co_await wait_seconds(frame);
    else
      co_await next_frame();
    // Only the frame the wait ended in counts, so the screen stays up at least N seconds.
    i += world.delta_time();
    if (!(i < static_cast<float>(number))) break;
  }
  const auto loading = world.scenes().load_async(scene_to_load);
  while (!loading->is_done) co_await next_frame();
  if (loading->failed) {
    Log::error(fmt::format("loading screen: the scene '{}' could not be loaded", scene_to_load));
    if (GameObject* screen = def.screen.get()) screen->set_active(false);
  }
}

void start_loading_screen(Component& host, std::string scene_to_load, LoadingScreenDef def) {
  host.start_routine(load_scene(host, std::move(scene_to_load), std::move(def)), "load_scene");
}

}  // namespace sk
