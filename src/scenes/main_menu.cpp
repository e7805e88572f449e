/*
 * Turns the menu's button calls into panel switches, web pages, scene loads and a paid video. The
 * stored intro_seen value of the chosen mode decides whether a shop opens directly or its intro
 * comes first. Both shops' loads pass through load_level, which attaches the banner and the
 * interstitial to the loading screen.
 */
#include "scenes/main_menu.h"

#include <string>

#include "core/highlight.h"
#include "core/mode.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "monetisation/ad_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/web_browser.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"
#include "scenes/web_pages.h"

namespace sk {

void MainMenuManager::play() {
  show(main_menu_panel, false);
  show(mode_panel, true);
}

void MainMenuManager::select_mode(int mode_number) {
  // Set before the branch, so the choice is already recorded when a cut-scene or an intro scene
  // comes first.
  current_mode = mode_number;
  const Mode mode = mode_from_currentmode(mode_number);
  if (mode == Mode::grocery) {
    show(mode_panel, false);
    enter_shop();
    return;
  }
  // The mode panel stays under the loading screen.
  const bool intro_seen = world().store().get_int(keys_for(mode).intro_seen) != 0;
  // PurchaseIntro sets this mode's flag near the end of its closing, so an intro left earlier
  // leads here again.
  load_level(intro_seen ? std::string(profile_of(mode).gameplay_scene) : kPurchaseScene);
}

void MainMenuManager::enter_shop() {
  if (world().store().get_int(keys_for(Mode::grocery).intro_seen) != 0)
    load_level(std::string(profile_of(Mode::grocery).gameplay_scene));
  else
    start_routine(start_cut_scene(), "start_cut_scene");
}

Routine MainMenuManager::start_cut_scene() {
  show(main_menu_panel, false);
  show(menu_camera, false);
  show(cut_scene, true);
  co_await wait_seconds(kCutsceneSeconds);
  // This starts the loading routine without waiting for it, so the lines below run while the
  // loading screen is still counting. The flag is written only after the full cut-scene wait.
  load_level(std::string(profile_of(Mode::grocery).gameplay_scene));
  show(cut_scene, false);
  show(menu_camera, true);
  world().store().set_int(keys_for(Mode::grocery).intro_seen, 1);
}

void MainMenuManager::load_level(std::string scene) {
  LoadingScreenDef def = default_loading_screen(loading_screen, loading_slider);
  def.seconds = kLoadingSeconds;
  def.on_show = [] { AdManager::show_native_banner(); };
  // The test is strictly greater. With frames of 0.5 s, the count of 4.0 does not fire, 4.5 does,
  // and the loop ends at 5.0. One long frame from below 4 to past 5 ends the loop with no advert.
  def.ad_after_seconds = kInterstitialAfterSeconds;
  // The loading routine sets this flag through the pointer before it calls the step, so a second
  // load from the same menu shows no second interstitial.
  def.ad_taken = &ads_loaded;
  def.ad_step = [] {
    AdManager::hide_native_banner();
    AdManager::show_interstitial();
  };
  start_loading_screen(*this, std::move(scene), std::move(def));
}

void MainMenuManager::rate_game() {
  open_web_page(web_page_addresses().game_store_page);
}

void MainMenuManager::more_games() {
  open_web_page(web_page_addresses().maker_store_page);
}

void MainMenuManager::privacy_policy() {
  open_web_page(web_page_addresses().privacy_policy);
}

RewardHandlerKey MainMenuManager::reward_key() {
  // Owner 0 is no component's handle, and every menu shares the one registration.
  return {0, "MainMenuManager::add_reward"};
}

void MainMenuManager::watch_menu_video() {
  // Removing the key first keeps repeated presses from stacking handlers, which would pay one
  // video several times.
  AdManager::rewarded_ad_reward.remove(reward_key());
  AdManager::rewarded_ad_reward.add(RewardHandler{reward_key(), [] { add_reward(); }, {}});
  AdManager::show_rewarded_ad();
}

void MainMenuManager::add_reward() {
  // Comes before the world check, so the handler is gone even when there is no world to pay into.
  AdManager::rewarded_ad_reward.remove(reward_key());
  World* world = World::current();
  if (world == nullptr) return;
  // The grocery cash, whichever mode was chosen last.
  Wallet(*world, Mode::grocery).add_reward(cents_of(kVideoRewardCash));
}

void MainMenuManager::visit(FieldVisitor& v) {
  visit_panels(v);
  v("mode_panel", mode_panel);
  v.method("play", [this] { play(); });
  v.method_with<int>("select_mode", [this](int mode_number) { select_mode(mode_number); });
  v.method("enter_shop", [this] { enter_shop(); });
  v.method("rate_game", [this] { rate_game(); });
  v.method("more_games", [this] { more_games(); });
  v.method("privacy_policy", [this] { privacy_policy(); });
  v.method("watch_menu_video", [this] { watch_menu_video(); });
}

}  // namespace sk
