#include "scenes/splash_screen.h"

#include "monetisation/ads_manager.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

void SplashScreen::on_enable() {
  LoadingScreenDef def = default_loading_screen(LoadingScreen, loadingslider);
  def.seconds = kLoadingSeconds;
  def.ad_after_seconds = kAppOpenAfterSeconds;
  def.ad_taken = &isAdsLoad;
  def.ad_step = [] {
    AdsManager::ShowAppOpenAd_1();
    Log::info("App Open Show.....");
  };
  start_loading_screen(*this, kMainMenuScene, std::move(def));
  AdsManager::ShowSmartBanner();
  AdsManager::HideBannerCenter();
}

void SplashScreen::visit(FieldVisitor& v) {
  v("LoadingScreen", LoadingScreen);
  v("loadingslider", loadingslider);
}

}  // namespace sk
