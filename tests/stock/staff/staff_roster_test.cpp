// The laptop's staff page: who may be hired and when, letting go, and the wages at a day's end.
#include "stock/staff_roster.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/shop_signals.h"
#include "core/wallet.h"
#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

// Every test below runs once for each shop in BothShops. The base class depends on Shop, so
// inherited members are reached through this-> and static ones through TestFixture::.
template <class Shop>
class StaffRosterTest : public OrderScene<Shop> {
 protected:
  using Roster = StaffRosterT<Shop::kMode>;
  static constexpr Mode kMode = Shop::kMode;

  /// The order fixture at `level`, with `dollars` of cash.
  Roster& open_at(int level, float dollars) {
    // The scene opens before level and cash are written, so what the page drew at opening may
    // predate them. Tests call open_page() before checking the hire buttons.
    this->open();
    this->store.set_int(this->keys.level, level);
    this->set_cash(dollars);
    return *Roster::instance;
  }
  bool hired(StaffRole role) { return is_hired(this->store, kMode, role); }
  std::string notice() { return Roster::instance->notice_line->text; }
  /// The wallet's bookings of wages, as the day's report reads them.
  std::vector<Cents> wages_booked;
  // Records only from the call onwards and skips bookings of other kinds. The listener holds a
  // pointer to the fixture, so it must not fire after the test ends.
  void listen_to_wages() {
    Wallet::listeners(this->game.world()).connect([this](const WalletChange& change) {
      if (change.entry == WalletEntry::wages) wages_booked.push_back(change.amount);
    });
  }
  /// A level past any hiring level the content sets.
  static constexpr int kHighLevel = 99;
};
TYPED_TEST_SUITE(StaffRosterTest, BothShops, ShopName);

TYPED_TEST(StaffRosterTest, HiringOpensAtTheContentsLevelAndNeedsADaysWage) {
  auto& roster = this->open_at(1, 1000.0f);
  // The level is read from the scene, so the test follows the content. At a hiring level of 1 the
  // locked half would have nothing to check, hence the assertion.
  const int from = roster.hiring_level;
  ASSERT_GT(from, 1) << "the content sets a level to reach first";
  roster.open_page();
  EXPECT_FALSE(this->shown(roster.hire_cashier)) << "no hire button before the level";
  EXPECT_NE(roster.lock_line->text.find(std::to_string(from)), std::string::npos);
  // Called directly although the button is hidden: the roster itself has to refuse, not just the
  // page.
  roster.hire(0);
  EXPECT_FALSE(this->hired(StaffRole::cashier));

  this->store.set_int(this->keys.level, from);
  roster.open_page();
  EXPECT_TRUE(this->shown(roster.hire_cashier));
  EXPECT_EQ(roster.lock_line->text, "");

  // The cent is taken off before converting to dollars: a wage of 5000 cents would leave 49.99 in
  // cash.
  this->set_cash(static_cast<float>(dollars_of(roster.wage_of(StaffRole::cashier) - 1)));
  roster.hire(0);
  EXPECT_FALSE(this->hired(StaffRole::cashier)) << "a cent short of a day's wage";
  EXPECT_NE(this->notice().find("Not enough cash"), std::string::npos) << this->notice();

  this->set_cash(1000.0f);
  roster.hire(0);
  EXPECT_TRUE(this->hired(StaffRole::cashier));
  EXPECT_FALSE(this->hired(StaffRole::restocker)) << "each job is hired on its own";
  EXPECT_FLOAT_EQ(this->cash(), 1000.0f) << "the wage is paid at the day's end, not up front";
  EXPECT_FALSE(this->shown(roster.hire_cashier));
  EXPECT_TRUE(this->shown(roster.let_go_cashier));
  EXPECT_NE(roster.cashier_line->text.find("Hired"), std::string::npos);

  roster.let_go(0);
  EXPECT_FALSE(this->hired(StaffRole::cashier));
  EXPECT_TRUE(this->shown(roster.hire_cashier));
  roster.hire(7);  // a button of the scene naming no job: logged, nothing hired
  EXPECT_FALSE(this->hired(StaffRole::cashier));
}

TYPED_TEST(StaffRosterTest, DuringTheGuideNobodyIsHired) {
  // Opened directly because open_at() leaves the guide setting at its default. The raised level
  // and ample cash are there so that the guide is what stands in the way.
  this->open(/*guide_over=*/false);
  this->store.set_int(this->keys.level, 20);
  this->set_cash(1000.0f);
  auto& roster = *TestFixture::Roster::instance;
  roster.hire(0);
  EXPECT_FALSE(this->hired(StaffRole::cashier));
}

TYPED_TEST(StaffRosterTest, TheStaffPageTakesThePlaceOfTheStoresPage) {
  auto& roster = this->open_at(1, 100.0f);
  // Opening the laptop must show the store's page first, otherwise the later check that it is
  // hidden would prove nothing.
  this->laptop().interact();
  ASSERT_TRUE(this->shown(roster.store_panel));
  roster.open_page();
  EXPECT_FALSE(this->shown(roster.store_panel));
  EXPECT_TRUE(this->shown(roster.staff_panel));
  roster.close_page();
  EXPECT_TRUE(this->shown(roster.store_panel));
  EXPECT_FALSE(this->shown(roster.staff_panel));
}

TYPED_TEST(StaffRosterTest, EachDaysEndPaysEveryHiredMembersWageThroughTheWallet) {
  auto& roster = this->open_at(TestFixture::kHighLevel, 1000.0f);
  roster.hire(0);
  roster.hire(1);
  const Cents both = roster.wage_of(StaffRole::cashier) + roster.wage_of(StaffRole::restocker);
  this->listen_to_wages();
  // The results are read straight after raise(), so wages have to be settled before it returns.
  shop_signals<TestFixture::kMode>(this->game.world()).day_ended.raise(1);
  // 1000 dollars are 100000 cents. With wages of 5000 and 4000, 91000 would remain and the
  // bookings would be -5000 and then -4000.
  EXPECT_EQ(cents_of(this->cash()), 100000 - both);
  // The comparison is sensitive to order: the cashier is paid first, which decides who stays when
  // cash runs short.
  EXPECT_EQ(this->wages_booked, (std::vector<Cents>{-roster.wage_of(StaffRole::cashier),
                                                    -roster.wage_of(StaffRole::restocker)}))
      << "one booking per member, paid out";
  EXPECT_TRUE(this->hired(StaffRole::cashier));
  EXPECT_TRUE(this->hired(StaffRole::restocker));

  // The next day the cash covers the cashier alone: the restocker leaves, and says why.
  this->set_cash(static_cast<float>(dollars_of(roster.wage_of(StaffRole::cashier))));
  // Cash equals the cashier's wage exactly, so an exact match must be enough to pay and leaves
  // zero for the restocker.
  shop_signals<TestFixture::kMode>(this->game.world()).day_ended.raise(2);
  EXPECT_EQ(cents_of(this->cash()), 0);
  EXPECT_TRUE(this->hired(StaffRole::cashier));
  EXPECT_FALSE(this->hired(StaffRole::restocker));
  EXPECT_NE(this->notice().find("restocker left"), std::string::npos) << this->notice();

  // With nothing left the cashier goes too, and the cash never goes below nothing.
  shop_signals<TestFixture::kMode>(this->game.world()).day_ended.raise(3);
  EXPECT_FALSE(this->hired(StaffRole::cashier));
  EXPECT_EQ(cents_of(this->cash()), 0);
  // Two bookings from the first day, one from the second and none from the third: a member who
  // leaves unpaid adds no entry.
  EXPECT_EQ(this->wages_booked.size(), 3u);

  // Nobody hired: a day's end pays nothing.
  this->set_cash(10.0f);
  shop_signals<TestFixture::kMode>(this->game.world()).day_ended.raise(4);
  EXPECT_FLOAT_EQ(this->cash(), 10.0f);
}

TYPED_TEST(StaffRosterTest, TheOtherShopsDayPaysNothingHere) {
  auto& roster = this->open_at(TestFixture::kHighLevel, 500.0f);
  roster.hire(0);
  // Chosen at compile time because shop_signals takes the mode as a template argument.
  constexpr Mode other = TestFixture::kMode == Mode::grocery ? Mode::electronics : Mode::grocery;
  shop_signals<other>(this->game.world()).day_ended.raise(1);
  EXPECT_FLOAT_EQ(this->cash(), 500.0f);
}

}  // namespace
}  // namespace sk::test
