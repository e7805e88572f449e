// The shops' reward buttons: 10.00 cash or 3 energy for a rewarded video, paid at once while
// rewards do not come from videos, and to the mode chosen last in the menu.
#include "monetisation/video_rewards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hud_of.h"
#include "core/money.h"
#include "monetisation/shop_rewards_fixture.h"

namespace sk::test {
namespace {

// Taps the shops' cash and energy buttons and compares the store and the HUD before and after. The
// typed tests run in both shops, first without services, then with the local ad network in several
// moods. The two plain tests build their own worlds to check which mode's keys are written:
// rewards follow the static current_mode, while the HUD belongs to the shop that is running.
template <class ModeConstant>
using RewardButtons = ShopRewards<ModeConstant>;
TYPED_TEST_SUITE(RewardButtons, BothShops, ShopName);

// A button's place in the scene and what it adds; the zero makes sure that the other amount stays
// as it was.
struct RewardButton {
  const char* path;
  float cash;
  float energy;
};

const std::vector<RewardButton> kButtons = {{"VideoRewards/Cash", 10.0f, 0.0f},
                                            {"VideoRewards/Energy", 0.0f, 3.0f}};

TYPED_TEST(RewardButtons, WithRewardsOffEachButtonPaysAtOnce) {
  this->open_shop();
  // Starting from 2.50 shows that the reward is added to the balance: 2.50 + 10.00 gives the 12.50
  // read from the HUD below.
  this->store().set_float(this->keys().cash, 2.5f);
  const float energy = this->energy();
  ASSERT_FLOAT_EQ(energy, 3.0f) << "the energy a finished guide leaves";
  for (const auto& b : kButtons) {
    SCOPED_TRACE(b.path);
    // Read again in each round, because the first button's payment is still in the store when the
    // second is tapped.
    const float cash_before = this->cash();
    const float energy_before = this->energy();
    ASSERT_TRUE(this->click(b.path));
    EXPECT_FLOAT_EQ(this->cash(), cash_before + b.cash);
    EXPECT_FLOAT_EQ(this->energy(), energy_before + b.energy);
  }
  EXPECT_EQ(this->cash_text(), "12.50") << "always two decimals";
  EXPECT_EQ(this->energy_text(), "6") << "3 on 3 shows no decimals";
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().level_progress), 0.0f)
      << "a reward is no payment: the level bar stays";
}

struct VideoCase {
  const char* name;
  LocalAdNetworkSettings ads;
  bool master;
  bool paid;
};

TYPED_TEST(RewardButtons, WithVideosEachButtonPaysOnlyForAVideoWatchedToItsEnd) {
  const std::vector<VideoCase> cases = {
      {"watched to the end", {}, true, true},
      {"a reward not earned", {.reward_rate = 0.0f}, true, false},
      {"no fill", {.fill_rate = 0.0f}, true, false},
      {"rewards on but the master switch off", {}, false, false},
  };
  for (const auto& c : cases) {
    for (const auto& b : kButtons) {
      SCOPED_TRACE(std::string(c.name) + ", " + b.path);
      // A new store for each pair of case and button, so no reward left waiting by one can be paid
      // in the next.
      this->fresh_install();
      Switches answer = every_switch(true);
      answer["_adsEnabler"] = c.master;
      this->start_app_into_shop(answer, c.ads);
      const float cash = this->cash();
      const float energy = this->energy();
      ASSERT_TRUE(this->click(b.path));
      // Without fill or with the master switch off there is no ad to close, and closing one would
      // fail the test.
      if (this->ads().showing()) this->close_ad_as_a_player();
      this->run(0.5);
      EXPECT_FLOAT_EQ(this->cash(), cash + (c.paid ? b.cash : 0.0f));
      EXPECT_FLOAT_EQ(this->energy(), energy + (c.paid ? b.energy : 0.0f));
    }
  }
}

// A recorded menu value and the mode whose keys it must pay: 0 is electronics, while both 1 and 2
// pay grocery.
struct ChosenMode {
  int current_mode;
  Mode paid;
};

TEST(VideoRewardHandler, PaysTheModeChosenLastInTheMenu) {
  // In the grocery shop, whatever mode the menu recorded last.
  for (const ChosenMode c : {ChosenMode{1, Mode::grocery}, ChosenMode{0, Mode::electronics},
                             ChosenMode{2, Mode::grocery}}) {
    SCOPED_TRACE(c.current_mode);
    GameWorld game;
    finish_guide(game.store(), Mode::grocery);
    game.open_gameplay(Mode::grocery);
    game.run(0.1);
    // Set after the shop is opened, so the running shop stays grocery while the recorded mode may
    // say otherwise.
    MainMenuManager::current_mode = c.current_mode;
    auto& rewards = *game.world().find("VideoRewards")->get_component<VideoRewards>();
    // Called directly, without a button or a video, so that the choice of mode is tested alone.
    rewards.add_cash();
    rewards.add_energy();
    const Mode other = c.paid == Mode::grocery ? Mode::electronics : Mode::grocery;
    EXPECT_FLOAT_EQ(game.store().get_float(keys_for(c.paid).cash), 10.0f);
    EXPECT_FLOAT_EQ(game.store().get_float(keys_for(other).cash), 0.0f);
    // The finished grocery guide leaves 3 energy, so grocery ends at 6; electronics had none
    // stored and ends at 3.
    const float first_energy = c.paid == Mode::grocery ? 3.0f : 0.0f;
    EXPECT_FLOAT_EQ(game.store().get_float(keys_for(c.paid).energy), first_energy + 3.0f);
    const std::string shown =
        test::hud_of(*GameplayManager<Mode::grocery>::instance).cash_text->text;
    EXPECT_EQ(shown, c.paid == Mode::grocery ? "10.00" : "0.00")
        << "only the running shop's HUD shows its own mode";
  }
  // The mode is static and outlives the worlds made here, so it is put back for the tests that
  // follow.
  MainMenuManager::current_mode = 0;
}

TEST(VideoRewardHandler, StoresTheGroceryEnergyOnlyWhenItWasNeverStored) {
  for (const bool stored : {false, true}) {
    GameWorld game;
    finish_guide(game.store(), Mode::electronics);
    // Stored before the shop opens, as opening it is what fills in a missing grocery energy:
    // nothing stored becomes 3, a stored 7 stays 7.
    if (stored) game.store().set_float(keys_for(Mode::grocery).energy, 7.0f);
    game.open_gameplay(Mode::electronics);
    game.run(0.1);
    EXPECT_FLOAT_EQ(game.store().get_float(keys_for(Mode::grocery).energy), stored ? 7.0f : 3.0f);
  }
}

}  // namespace
}  // namespace sk::test
