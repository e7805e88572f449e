/*
 * Turns menu presses into scene changes, web pages and a video reward. A mode choice is kept in a
 * static field, then translated to a Mode whose keys and profile give the intro flag to read and
 * the scene to load. The grocery's first entry goes through a timed cut-scene routine; other
 * entries go directly to load_level, which hands the waiting and the scene change to the loading
 * screen.
 */
#include "scenes/main_menu_manager.h"

#include <string>

#include "core/mode.h"
#include "core/stored_keys.h"
#include "interaction/highlight.h"
#include "monetisation/ads_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/web_browser.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"
#include "scenes/web_pages.h"

namespace sk {

void MainMenu_Manager::PLayGame() {
  show(MainMenu_Panel, false);
  show(ModeSelection_Panel, true);
}

void MainMenu_Manager::Selectmode(int modeno) {
  currentmode = modeno;
  const Mode mode = mode_from_currentmode(modeno);
  if (mode == Mode::grocery) {
    // The grocery leaves here early because its intro is a cut-scene played within this menu, not
    // a scene of its own.
    show(ModeSelection_Panel, false);
    EnterSuperMarket();
    return;
  }
  // The mode panel stays under the loading screen.
  const bool intro_seen = world().store().get_int(keys_for(mode).StartScene) != 0;
  load_level(intro_seen ? std::string(profile_of(mode).gameplay_scene) : kPurchaseScene);
}

void MainMenu_Manager::EnterSuperMarket() {
  if (world().store().get_int(keys_for(Mode::grocery).StartScene) != 0)
    load_level(std::string(profile_of(Mode::grocery).gameplay_scene));
  else
    start_routine(startcutscene(), "startcutscene");
}

Routine MainMenu_Manager::startcutscene() {
  show(MainMenu_Panel, false);
  show(camera_obj, false);
  show(cutscene_, true);
  co_await wait_seconds(kCutsceneSeconds);
  load_level(std::string(profile_of(Mode::grocery).gameplay_scene));
  show(cutscene_, false);
  show(camera_obj, true);
  // Written after the 30-second wait, so a cut-scene broken off earlier leaves the flag unset and
  // plays again on the next entry.
  world().store().set_int(keys_for(Mode::grocery).StartScene, 1);
}

void MainMenu_Manager::load_level(std::string scene) {
  LoadingScreenDef def = default_loading_screen(LoadingScreen, loadingslider);
  def.seconds = kLoadingSeconds;
  def.on_show = [] { AdsManager::ShowNativeBannerAd(); };
  def.ad_after_seconds = kInterstitialAfterSeconds;
  // The loading routine reads and sets the flag through this pointer, so the menu must outlive the
  // routine it hosts. Once set, later loads from the same menu skip the step.
  def.ad_taken = &isAdsLoad;
  def.ad_step = [] {
    AdsManager::HideNativeBannerAd();
    AdsManager::ShowInterstitialAd();
  };
  start_loading_screen(*this, std::move(scene), std::move(def));
}

void MainMenu_Manager::RateUs() {
  open_web_page(web_page_addresses().game_store_page);
}

void MainMenu_Manager::MoreGames() {
  open_web_page(web_page_addresses().maker_store_page);
}

void MainMenu_Manager::PrivcyPolicy() {
  open_web_page(web_page_addresses().privacy_policy);
}

RewardHandlerKey MainMenu_Manager::reward_key() {
  // Owner 0 is no component's handle, and every menu shares the one registration.
  return {0, "MainMenu_Manager::addReward"};
}

void MainMenu_Manager::OnWatcheVideo() {
  // The key is the same for every menu, so this also clears a request left by an earlier one.
  AdsManager::_rewardedAdReward.remove(reward_key());
  AdsManager::_rewardedAdReward.add(RewardHandler{reward_key(), [] { addReward(); }, {}});
  AdsManager::ShowRewardedAd();
}

void MainMenu_Manager::addReward() {
  // Comes before the world check, so the handler is gone even when there is no world to pay into.
  AdsManager::_rewardedAdReward.remove(reward_key());
  World* world = World::current();
  if (world == nullptr) return;
  // The grocery cash, whichever mode was chosen last.
  Store& store = world->store();
  const std::string& cash = keys_for(Mode::grocery).Totalcash;
  store.set_float(cash, store.get_float(cash) + kVideoRewardCash);
}

void MainMenu_Manager::visit(FieldVisitor& v) {
  visit_panels(v);
  v("ModeSelection_Panel", ModeSelection_Panel);
  v.method("PLayGame", [this] { PLayGame(); });
  v.method_with<int>("Selectmode", [this](int modeno) { Selectmode(modeno); });
  v.method("EnterSuperMarket", [this] { EnterSuperMarket(); });
  v.method("RateUs", [this] { RateUs(); });
  v.method("MoreGames", [this] { MoreGames(); });
  v.method("PrivcyPolicy", [this] { PrivcyPolicy(); });
  v.method("OnWatcheVideo", [this] { OnWatcheVideo(); });
}

}  // namespace sk
