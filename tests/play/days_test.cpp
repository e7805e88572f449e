// A shop's days, played: the open sign's minutes run out on the clock over the HUD, the last
// customers are served, the sign closes itself and the report says what the store booked that
// day to the cent; its button starts the next day. The laptop's accounts page shows the days
// ended, and a restart keeps the day and the accounts. From a shop whose guide is over.
#include <string>
#include <vector>

#include "app/player/day_report.h"
#include "core/day_figures.h"
#include "core/stored_days.h"
#include "core/wallet.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class Days : public PlayedShop<ModeConstant> {
 protected:
  Days() : PlayedShop<ModeConstant>("autopilot_day") {}

  /// Every booking of the shop's wallet, heard as the HUD hears them, from now on.
  void keep_the_books() {
    books_.clear();
    WalletListeners& listeners = Wallet::listeners(this->player().world());
    listeners.connect([this](const WalletChange& c) {
      if (c.mode == PlayedShop<ModeConstant>::kMode) books_.push_back(c);
    });
  }
  /// What the books heard of `entry`, in cents, as a positive amount.
  Cents booked(WalletEntry entry) const {
    Cents sum = 0;
    for (const WalletChange& c : books_)
      if (c.entry == entry) sum += c.amount < 0 ? -c.amount : c.amount;
    return sum;
  }

  /// Fills a shelf from a standing box, goes to the till and serves every customer who comes
  /// until the day's report is up; the customers served.
  int play_the_day() {
    // What comes up over the shop meanwhile is closed as a player closes it.
    this->player().close_ads_as_they_come(true);
    this->player().set_screen_clearer([this] {
      for (const char* close :
           {"HUD/RatePanel/Cancel", "HUD/BonusPanel/Collect", "AdOffer/Panel/Dismiss"})
        if (this->player().reachable(close)) this->click(close);
    });
    if (!this->boxes_standing().empty()) {
      this->hands().pick_up_nearest_box();
      this->hands().open_lid();
      this->hands().fill_shelf(this->shelf(0));
      this->hands().throw_into_bin();
    }
    if (!this->manager().shop_open()) this->hands().tap_sign();
    this->hands().take_counter();
    int served = 0;
    const double limit = this->player().world().time() + 600.0;
    while (!player::day_report_up(this->player()) && this->player().world().time() < limit) {
      this->player().clear_screen();
      if (this->sight().customer_waiting()) {
        this->serve_next_customer();
        ++served;
      } else {
        this->run(0.25);
      }
    }
    EXPECT_TRUE(player::day_report_up(this->player())) << "the day never ended";
    return served;
  }

  std::vector<WalletChange> books_;
};
TYPED_TEST_SUITE(Days, BothShops, ShopName);

TYPED_TEST(Days, TheClockRunsOutTheSignClosesAndTheReportSaysWhatTheStoreBookedToTheCent) {
  this->open();
  const std::string clock = player::day_clock(this->player());
  EXPECT_EQ(clock.rfind("Day 1: ", 0), 0u) << clock;
  EXPECT_NE(clock.find(" left"), std::string::npos) << clock;
  this->keep_the_books();

  const int served = this->play_the_day();
  EXPECT_GT(served, 0);
  EXPECT_FALSE(this->manager().shop_open()) << "the sign closed itself";
  EXPECT_EQ(player::day_clock(this->player()), "Day 1 ended");

  const player::DayReportRead report = player::read_day_report(this->player());
  EXPECT_EQ(report.day, 1);
  EXPECT_EQ(report.customers, served);
  EXPECT_EQ(report.takings, this->booked(WalletEntry::payment));
  EXPECT_EQ(report.stock, this->booked(WalletEntry::order));
  EXPECT_EQ(report.rewards, this->booked(WalletEntry::bonus) + this->booked(WalletEntry::reward));
  EXPECT_EQ(report.wages, this->booked(WalletEntry::wages));
  EXPECT_EQ(report.profit, report.takings + report.rewards - report.stock - report.wages);
  EXPECT_EQ(report.lines.size(), 10u);

  // The accounts keep the day as the report shows it.
  const std::vector<DayFigures> accounts = stored_accounts(this->store(), TypeParam::value);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].takings, report.takings);
  EXPECT_EQ(accounts[0].profit(), report.profit);
  EXPECT_EQ(accounts[0].items(),
            accounts[0].items_sold[0] + accounts[0].items_sold[1] + accounts[0].items_sold[2]);

  // The report's button opens the shop for the next day.
  player::start_next_day(this->player());
  this->run(0.5);
  EXPECT_FALSE(this->shown_at(player::kDayReport));
  EXPECT_TRUE(this->manager().shop_open());
  EXPECT_EQ(player::day_clock(this->player()).rfind("Day 2: ", 0), 0u)
      << player::day_clock(this->player());
}

TYPED_TEST(Days, TheAccountsPageShowsTheDaysEndedAndTheirTotals) {
  this->open();
  this->laptop().open_store();
  ASSERT_TRUE(this->click(player::kAccountsTab));
  EXPECT_EQ(player::read_accounts_page(this->player()).title, "No day has ended yet");
  ASSERT_TRUE(this->click(player::kAccountsBack));
  EXPECT_TRUE(this->shown_at("OrderStore/StorePanel"));
  ASSERT_TRUE(this->click("OrderStore/StorePanel/Close"));

  std::vector<player::DayReportRead> reports;
  for (int day = 0; day < 2; ++day) {
    this->play_the_day();
    reports.push_back(player::read_day_report(this->player()));
    player::start_next_day(this->player());
    this->hands().leave_counter();
  }
  this->laptop().open_store();
  ASSERT_TRUE(this->click(player::kAccountsTab));
  const player::AccountsRead page = player::read_accounts_page(this->player());
  EXPECT_EQ(page.title, "The last 2 days");
  ASSERT_GE(page.days.size(), 2u);
  EXPECT_EQ(page.days[0], "Day 1");
  EXPECT_EQ(page.days[1], "Day 2");
  EXPECT_EQ(page.days[2], "");
  const Cents takings = reports[0].takings + reports[1].takings;
  const Cents profit = reports[0].profit + reports[1].profit;
  EXPECT_NE(page.totals.find("Takings " + format_dollars(takings)), std::string::npos)
      << page.totals;
  EXPECT_NE(page.totals.find(profit < 0 ? "-" + format_dollars(-profit) : format_dollars(profit)),
            std::string::npos)
      << page.totals;
  EXPECT_EQ(page.items[0].rfind(this->product(0) + " ", 0), 0u) << page.items[0];
}

TYPED_TEST(Days, ARestartKeepsTheDayItsReportAndTheAccounts) {
  this->open();
  this->play_the_day();
  const player::DayReportRead report = player::read_day_report(this->player());
  this->hands().pause_and("Home");
  this->run(3.0);

  // Quit with the report up: it is up again at the next start, the day still to begin.
  this->relaunch();
  this->open();
  ASSERT_TRUE(player::day_report_up(this->player()));
  const player::DayReportRead again = player::read_day_report(this->player());
  EXPECT_EQ(again.lines, report.lines);
  player::start_next_day(this->player());
  this->run(5.0);
  this->hands().pause_and("Home");
  this->run(3.0);

  this->relaunch();
  this->open();
  EXPECT_FALSE(this->shown_at(player::kDayReport));
  EXPECT_EQ(player::day_clock(this->player()).rfind("Day 2: ", 0), 0u)
      << player::day_clock(this->player());
  if (this->sight().at_counter()) this->hands().leave_counter();
  this->laptop().open_store();
  ASSERT_TRUE(this->click(player::kAccountsTab));
  EXPECT_EQ(player::read_accounts_page(this->player()).days[0], "Day 1");
}

}  // namespace
}  // namespace sk::test
