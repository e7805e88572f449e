#pragma once
// A gameplay scene after its guide, with the player tapping the shipped offer panel and reward
// buttons. Ads come from the local services when a test starts the app at the splash first;
// otherwise there is no network and every switch is off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "common/hud_of.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "monetisation/local_ads_fixture.h"
#include "monetisation/timed_ad_offer.h"
#include "platform/runtime/ui/button.h"
#include "scenes/main_menu.h"

namespace sk::test {

template <class ModeConstant>
class ShopRewards : public LocalAdsTest {
 protected:
  static constexpr Mode kMode = ModeConstant::value;

  /// Starts the app with the local services and waits for the start-up's ads, then opens the
  /// shop as the menu would.
  void start_app_into_shop(std::optional<Switches> answer, LocalAdNetworkSettings ads = {}) {
    start_app_and_wait(std::move(answer), std::move(ads));
    open_shop();
  }
  /// Opens the mode's shop, chosen in the menu, with its guide over.
  void open_shop() {
    MainMenuManager::current_mode = currentmode_of(kMode);
    finish_guide(store(), kMode);
    game().open_gameplay(kMode);
    run(0.1);
  }

  /// The player's tap on the shipped button at `path`; false when it did not take it.
  bool click(const std::string& path) {
    const ObjectRef object = game().world().find(path);
    Button* button = object ? object->get_component<Button>() : nullptr;
    if (button == nullptr) {
      ADD_FAILURE() << "no button at " << path;
      return false;
    }
    const bool taken = button->click();
    frame();
    return taken;
  }
  bool shown(const std::string& path) {
    const ObjectRef object = game().world().find(path);
    return object && object->active_in_hierarchy();
  }
  bool offer_shown() { return shown("AdOffer/Panel"); }
  /// Runs until the offer panel opens; the seconds it took, or -1 after `limit`.
  double wait_for_offer(double limit = 400.0) {
    const double from = game().world().time();
    while (!offer_shown() && game().world().time() - from < limit) frame();
    return offer_shown() ? game().world().time() - from : -1.0;
  }

  Store& store() { return game().world().store(); }
  const StoredKeys& keys() const { return keys_for(kMode); }
  float cash() { return store().get_float(keys().cash); }
  float energy() { return store().get_float(keys().energy); }
  float interval() { return store().get_float(keys().ad_offer_delay); }
  GameplayManager<kMode>& manager() { return *GameplayManager<kMode>::instance; }
  std::string cash_text() { return test::hud_of(manager()).cash_text->text; }
  std::string energy_text() { return test::hud_of(manager()).energy_text->text; }
  float increment() {
    using Offer = TimedAdOfferT<kMode>;
    return game().world().find("AdOffer")->template get_component<Offer>()->delay_increment;
  }
};

}  // namespace sk::test
