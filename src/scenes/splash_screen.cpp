/*
 * Starts the timed loading screen to the main menu with an ad step at 6 of its 8 seconds, and
 * switches the banners without waiting for it.
 */
#include "scenes/splash_screen.h"

#include "monetisation/ad_manager.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

void SplashScreen::on_enable() {
  LoadingScreenDef def = default_loading_screen(loading_screen, loading_slider);
  def.seconds = kLoadingSeconds;
  def.ad_after_seconds = kAppOpenAfterSeconds;
  // Points into this component, which must therefore outlive the loading's use of it.
  def.ad_taken = &ads_loaded;
  def.ad_step = [] {
    AdManager::show_app_open_ad_at_start();
    Log::info("App Open Show.....");
  };
  start_loading_screen(*this, kMainMenuScene, std::move(def));
  AdManager::show_smart_banner();
  AdManager::hide_centre_banner();
}

void SplashScreen::visit(FieldVisitor& v) {
  v("loading_screen", loading_screen);
  v("loading_slider", loading_slider);
}

}  // namespace sk
