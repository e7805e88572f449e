// Staff hired on the laptop, played through the player library: a cashier who serves the till
// while the player stocks the shelves, comes back after a restart, and goes when let go.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/player/day_report.h"
#include "core/sound_board.h"
#include "core/wallet.h"
#include "interaction/cashier.h"
#include "interaction/restocker.h"
#include "play/played_shop.h"
#include "stock/staff_roster.h"

namespace sk::test {
namespace {

/// A shop the autopilot played on to a high level, customers queued for the counter and the
/// player at it.
template <class ModeConstant>
class Staff : public PlayedShop<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  Staff() : PlayedShop<ModeConstant>("queue_at_counter") {}

  GameObject* cashier_body() {
    return this->player().world().find_with_tag(CashierT<kMode>::kBodyTag).get();
  }
  GameObject* restocker_body() {
    return this->player().world().find_with_tag(RestockerT<kMode>::kBodyTag).get();
  }
  GameObject& post() { return this->player().require("Staff/CashierPost"); }
  bool at_post() {
    const GameObject* body = cashier_body();
    return body != nullptr && glm::length(body->position() - post().position()) < 0.1f;
  }
  /// Hears each payment the shop takes, as the HUD's cash shows it.
  void count_payments() {
    Wallet::listeners(this->player().world()).connect([this](const WalletChange& change) {
      if (change.mode == kMode && change.entry == WalletEntry::payment)
        payments.push_back(change.amount);
    });
  }
  /// Hears each wage the wallet pays out.
  void count_wages() {
    Wallet::listeners(this->player().world()).connect([this](const WalletChange& change) {
      if (change.mode == kMode && change.entry == WalletEntry::wages)
        wages.push_back(change.amount);
    });
  }
  std::vector<Cents> wages;
  int plays(Ref<AudioSource> SoundBoard::*source) {
    return ((*SoundBoard::instance).*source)->play_count();
  }
  std::vector<Cents> payments;
};
TYPED_TEST_SUITE(Staff, BothShops, ShopName);

TYPED_TEST(Staff, AHiredCashierServesWithChangeAndCardWhileThePlayerStocksTheShelves) {
  this->open();
  this->hands().leave_counter();
  EXPECT_GT(this->laptop().offers(StaffRole::cashier).value_or(0), 0)
      << "the level is past the hiring level: the page offers a cashier, and its wage";
  const std::string said = this->laptop().staff(StaffRole::cashier, /*hire=*/true);
  EXPECT_NE(said.find("Cashier hired"), std::string::npos) << said;
  ASSERT_TRUE(this->run_until([&] { return this->at_post(); }, 20.0)) << "it walks to the till";

  this->count_payments();
  const Cents before = cents_of(this->cash());
  const int cash_sounds = this->plays(&SoundBoard::cash_payment_sound);
  const int card_sounds = this->plays(&SoundBoard::card_payment_sound);
  // The player orders a box, fills the emptiest shelf from it and throws the box away; the
  // cashier has the till meanwhile.
  const double order = this->laptop().order({1, 0, 0});
  ASSERT_TRUE(this->run_until([&] { return !this->boxes_standing().empty(); }, 30.0));
  this->hands().pick_up_nearest_box();
  this->hands().open_lid();
  EXPECT_GT(this->hands().fill_shelf(this->shelf(0)), 0);
  this->hands().throw_into_bin();
  auto served_both_ways = [&] {
    return this->payments.size() >= 3 &&
           this->plays(&SoundBoard::cash_payment_sound) > cash_sounds &&
           this->plays(&SoundBoard::card_payment_sound) > card_sounds;
  };
  ASSERT_TRUE(this->run_until(served_both_ways, 300.0))
      << this->payments.size() << " customers served";
  EXPECT_EQ(this->store().get_int(this->keys().at_counter), 0) << "the player never took the till";

  Cents taken = 0;
  for (const Cents paid : this->payments) {
    EXPECT_GT(paid, 0);
    taken += paid;
  }
  EXPECT_EQ(cents_of(this->cash()), before - cents_of(order) + taken)
      << "the bills and the order, to the cent: the change came out of the customers' cash";
  EXPECT_TRUE(this->counter().money_on_tray.empty());
}

TYPED_TEST(Staff, BothComeBackAfterARestartWhereTheyWereAndGoWhenLetGo) {
  this->open();
  this->hands().leave_counter();
  this->laptop().staff(StaffRole::restocker, /*hire=*/true);
  this->run(1.0);
  const glm::vec3 restocker_was = this->restocker_body()->position();
  // The cashier is saved on its way in, between the door and the till.
  this->laptop().staff(StaffRole::cashier, /*hire=*/true);
  this->run(0.5);
  this->hands().pause_and("Home");
  const glm::vec3 cashier_was = this->cashier_body()->position();
  const glm::vec3 entrance = this->player().require("Staff/StaffEntrance").position();
  ASSERT_GT(glm::length(cashier_was - entrance), 0.5f) << "it had set off";
  ASSERT_FALSE(this->at_post());
  this->wait_for_scene("MainMenu");

  this->relaunch();
  this->open();
  ASSERT_NE(this->cashier_body(), nullptr) << "hired, it is back";
  EXPECT_LT(glm::length(this->cashier_body()->position() - cashier_was), 0.3f)
      << "where it was when the shop was saved, not at the door or the till";
  ASSERT_NE(this->restocker_body(), nullptr) << "the restocker is back too";
  EXPECT_LT(glm::length(this->restocker_body()->position() - restocker_was), 0.3f);
  EXPECT_TRUE(this->run_until([&] { return this->at_post(); }, 20.0)) << "it walks on to the till";
  EXPECT_TRUE(this->run_until([&] { return this->counter().items_scanned > 0; }, 120.0) ||
              this->store().get_int(this->keys().at_counter) == 1)
      << "and it serves again";

  if (this->store().get_int(this->keys().at_counter) == 1) this->hands().leave_counter();
  const std::string said = this->laptop().staff(StaffRole::cashier, /*hire=*/false);
  EXPECT_NE(said.find("has gone"), std::string::npos) << said;
  EXPECT_TRUE(this->run_until([&] { return this->cashier_body() == nullptr; }, 20.0))
      << "it walks out";
  this->laptop().staff(StaffRole::restocker, /*hire=*/false);
  EXPECT_TRUE(this->run_until([&] { return this->restocker_body() == nullptr; }, 30.0));
  this->relaunch();
  this->open();
  EXPECT_EQ(this->cashier_body(), nullptr) << "let go, it stays gone after a restart";
  EXPECT_EQ(this->restocker_body(), nullptr);
}

TYPED_TEST(Staff, TheCashiersWageIsPaidAtTheDaysEndAndTheReportCountsIt) {
  this->open();
  this->hands().leave_counter();
  this->laptop().staff(StaffRole::cashier, /*hire=*/true);
  this->count_wages();
  ASSERT_TRUE(this->run_until([&] { return player::day_report_up(this->player()); }, 600.0))
      << "the day ends: " << player::day_clock(this->player());
  const player::DayReportRead report = player::read_day_report(this->player());
  ASSERT_EQ(this->wages.size(), 1u) << "one wage, once";
  EXPECT_EQ(report.wages, -this->wages[0]) << "the report counts what the wallet booked";
  EXPECT_GT(report.wages, 0);
  EXPECT_EQ(report.profit, report.takings - report.stock - report.wages + report.rewards);
  player::start_next_day(this->player());
  EXPECT_NE(this->cashier_body(), nullptr) << "paid, the cashier stays for the next day";
}

TYPED_TEST(Staff, ARestockerFillsAnEmptyShelfFromADeliveredBoxAndThrowsTheBoxAway) {
  this->open();
  this->hands().leave_counter();
  // The cashier serves while the customers buy a shelf empty.
  this->laptop().staff(StaffRole::cashier, /*hire=*/true);
  auto empty_shelf = [&]() -> int {
    for (int i = 0; i < 4; ++i)
      if (this->shelf(i).item_count == 0) return i;
    return -1;
  };
  ASSERT_TRUE(this->run_until([&] { return empty_shelf() >= 0; }, 600.0)) << "a shelf sold empty";
  const int emptied = empty_shelf();
  this->laptop().staff(StaffRole::restocker, /*hire=*/true);
  ASSERT_TRUE(this->player().world().find_with_tag(RestockerT<TestFixture::kMode>::kBodyTag))
      << "hired, a restocker comes in";

  // A box of the product the shelf sold: the emptiest shelf for it is the empty one.
  const int product = product_index(TestFixture::kMode, this->shelf(emptied).product_on_shelf);
  ASSERT_GE(product, 0);
  std::array<int, 3> boxes{0, 0, 0};
  boxes[static_cast<std::size_t>(product)] = 1;
  this->laptop().order(boxes);
  ASSERT_TRUE(this->run_until([&] { return !this->boxes_standing().empty(); }, 30.0));
  ASSERT_EQ(this->boxes_standing().size(), 1u);
  // The customers buy on meanwhile: what the shelf held at its fullest is what it was given.
  typename TestFixture::Box* box = this->boxes_standing().front();
  int most = 0;
  auto emptied_into_the_shelf = [&] {
    most = std::max(most, this->shelf(emptied).item_count);
    return box->top_item_index < 0;
  };
  ASSERT_TRUE(this->run_until(emptied_into_the_shelf, 120.0)) << "the restocker empties the box";
  EXPECT_GE(most, 9) << "into the shelf sold empty, the emptiest for its product";
  EXPECT_EQ(this->shelf(emptied).product_on_shelf, this->product(product));
  EXPECT_TRUE(this->run_until([&] { return this->boxes_standing().empty(); }, 60.0))
      << "and throws the empty box away";
  EXPECT_EQ(this->store().get_int(this->keys().at_counter), 0);
}

}  // namespace
}  // namespace sk::test
