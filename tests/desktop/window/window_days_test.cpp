// A shop's day in the window, as a newcomer sees it: the clock over the HUD counting down,
// the closing words once the time is up, the report when the last customer has gone, the next
// day started from its button, and the laptop's accounts page. Pictures at every step, kept
// under days/ in the screenshot folder; the report and the page are checked for their words
// and for being drawn over the shop.
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/player/day_report.h"
#include "app/player/laptop.h"
#include "app/player/player.h"
#include "app/player/shop_hands.h"
#include "app/player/shop_sight.h"
#include "app/player/till.h"
#include "desktop/window/window_player.h"

namespace sk::test {
namespace {

constexpr Mode kMode = Mode::grocery;

class WindowDays : public WindowPlayer {
 protected:
  // A shop whose guide is over, as a played run left it.
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(SK_TEST_FIXTURES_DIR) / "saves" / "autopilot_day",
                          data_ / "data", std::filesystem::copy_options::recursive);
    WindowPlayer::SetUp();
  }
};

TEST_F(WindowDays, TheClockTheReportAndTheAccountsPageAsAPlayerSeesThem) {
  player::Player player(world(), 1.0 / 60.0, 1);
  player::ShopSight<kMode> sight(player);
  player::ShopHands<kMode> hands(player, sight);
  player::Till<kMode> till(hands);
  player::Laptop<kMode> laptop(hands);
  player.close_ads_as_they_come(true);
  player.set_screen_clearer([&] {
    for (const char* close :
         {"HUD/RatePanel/Cancel", "HUD/BonusPanel/Collect", "AdOffer/Panel/Dismiss"})
      if (player.reachable(close)) player.click(close);
  });
  try {
    ASSERT_TRUE(app().session().open_gameplay(kMode));
    player.run(0.1);
    hands.enter();
    player.run(1.0);
    shot("days/1-the-day-clock");
    EXPECT_EQ(player::day_clock(player).rfind("Day 1: ", 0), 0u) << player::day_clock(player);

    hands.pick_up_nearest_box();
    hands.fill_shelf(*sight.shelves().at(0));
    hands.throw_into_bin();
    hands.take_counter();
    bool closing_seen = false;
    while (!player::day_report_up(player) && world().time() < 900.0) {
      player.clear_screen();
      if (sight.customer_waiting()) {
        player.run(0.5);
        till.serve();
      } else {
        player.run(0.25);
      }
      if (!closing_seen && player::day_clock(player).find("closing") != std::string::npos) {
        closing_seen = true;
        shot("days/2-closing-time");
      }
    }
    EXPECT_TRUE(closing_seen);
    ASSERT_TRUE(player::day_report_up(player)) << "the day never ended";
    player.run(0.5);
    shot("days/3-the-report");
    const player::DayReportRead report = player::read_day_report(player);
    EXPECT_EQ(report.day, 1);
    // The panel is drawn opaque over the shop, its words legible on it.
    const RegionStats panel = region({0.3f, 0.2f}, {0.7f, 0.8f});
    EXPECT_LT(panel.r + panel.g + panel.b, 3 * 90.0) << "a dark panel under the words";

    player::start_next_day(player);
    player.run(1.5);
    shot("days/4-the-next-day");
    EXPECT_EQ(player::day_clock(player).rfind("Day 2: ", 0), 0u) << player::day_clock(player);

    hands.leave_counter();
    laptop.open_store();
    player.run(0.3);
    shot("days/5-the-laptop-with-its-accounts-tab");
    player.click(player::kAccountsTab);
    player.run(0.3);
    shot("days/6-the-accounts-page");
    const player::AccountsRead page = player::read_accounts_page(player);
    EXPECT_EQ(page.title, "The last day");
    EXPECT_EQ(page.days.at(0), "Day 1");
    player.click(player::kAccountsBack);
    player.run(0.3);
    shot("days/7-back-at-the-store");
  } catch (const player::Stuck& stuck) {
    FAIL() << "the player stopped: " << stuck.what();
  }
}

}  // namespace
}  // namespace sk::test
