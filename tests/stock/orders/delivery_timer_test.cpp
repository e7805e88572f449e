#include "stock/delivery_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

template <class ModeTag>
class DeliveryTimerTest : public OrderScene<ModeTag> {
 protected:
  struct Less {
    bool operator()(const std::pair<std::string, glm::vec3>& a,
                    const std::pair<std::string, glm::vec3>& b) const {
      return std::tie(a.first, a.second.x, a.second.y, a.second.z) <
             std::tie(b.first, b.second.x, b.second.y, b.second.z);
    }
  };

  /// Puts `boxes[i]` boxes on line i and pays for them.
  void buy(std::vector<int> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (int n = 0; n < boxes[i]; ++n) this->line(i).AddProduct_();
    this->orders().BuyProduct();
    ASSERT_TRUE(this->shown(this->orders().NextDelivery_time)) << "the purchase was refused";
  }
  /// Delivered boxes: (template name, offset from the delivery point).
  std::multiset<std::pair<std::string, glm::vec3>, Less> delivered() {
    std::multiset<std::pair<std::string, glm::vec3>, Less> found;
    const glm::vec3 point = this->orders().InstPos->position();
    for (const ObjectRef& box : this->game.world().find_all_with_tag("canPickUp"))
      found.insert({box->name(), box->position() - point});
    return found;
  }
  bool counting() { return this->shown(this->orders().NextDelivery_time); }
};
TYPED_TEST_SUITE(DeliveryTimerTest, BothModes, ModeName);

TYPED_TEST(DeliveryTimerTest, APurchaseCountsDownFromTenInWholeSecondsAndThenDelivers) {
  this->set_cash(100.0f);
  this->open();
  this->buy({1});
  std::vector<std::string> shown;
  double elapsed = 0.0;
  while (this->counting() && elapsed < 12.0) {
    this->game.world().tick(kFrame);
    elapsed += kFrame;
    const std::string& text = this->timer().timetxt->text;
    if (this->counting() && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  const std::vector<std::string> expected = {"0: 10", "0: 9", "0: 8", "0: 7", "0: 6", "0: 5",
                                             "0: 4",  "0: 3", "0: 2", "0: 1", "0: 0"};
  EXPECT_EQ(shown, expected);
  EXPECT_NEAR(elapsed, 10.0, 0.05);
  EXPECT_EQ(this->delivered().size(), 1u);
  EXPECT_FALSE(this->timer().timerIsRunning);
  EXPECT_FLOAT_EQ(this->timer().timeRemaining, 10.0f) << "ready for the next order";
  EXPECT_EQ(this->orders().totalpurchase_txt->text, "0");
  EXPECT_TRUE(this->orders().totalPurchased_Produtcs.empty());
  EXPECT_EQ(this->plays(&AudioManager::errormsg), 1) << "the delivery's sound";
}

TYPED_TEST(DeliveryTimerTest, SixBoxesLineUpAlongZThenAlongX) {
  this->set_cash(500.0f);
  this->open();
  this->buy({2, 2, 2});
  this->game.run(10.5);
  const auto& products = profile_of(TypeParam::value).products;
  auto box = [&](int product) { return std::string(products[product]) + "Box"; };
  const std::multiset<std::pair<std::string, glm::vec3>, typename TestFixture::Less> expected = {
      {box(0), {0, 0, 0}}, {box(0), {0, 0, 2}}, {box(1), {0, 0, 4}},
      {box(1), {0, 0, 6}}, {box(2), {8, 0, 0}}, {box(2), {10, 0, 0}}};
  EXPECT_EQ(this->delivered(), expected);
}

TYPED_TEST(DeliveryTimerTest, ASecondPurchaseJoinsTheRunningCountdown) {
  this->set_cash(500.0f);
  this->open();
  this->buy({1});
  this->game.run(5.0);
  this->orders().StorePanel->set_active(true);
  this->buy({0, 1});
  this->game.run(5.2);
  EXPECT_FALSE(this->counting());
  EXPECT_EQ(this->delivered().size(), 2u) << "both orders arrive when the first countdown ends";
}

TYPED_TEST(DeliveryTimerTest, SpeedingUpCostsThreeEnergy) {
  struct Case {
    float energy;
    bool delivers;
    float energy_after;
    const char* shown;
  };
  for (const Case& c : {Case{2.0f, false, 2.0f, nullptr}, Case{3.0f, true, 0.0f, "0"},
                        Case{6.0f, true, 3.0f, "3"}}) {
    SCOPED_TRACE(c.energy);
    this->set_cash(100.0f);
    this->store.set_float(this->keys.TotalEnergy, c.energy);
    this->open();
    this->buy({1});
    this->game.run(1.0);
    this->timer().speedup();
    this->game.run(3 * kFrame);
    EXPECT_EQ(this->delivered().size(), c.delivers ? 1u : 0u);
    EXPECT_FLOAT_EQ(this->store.get_float(this->keys.TotalEnergy), c.energy_after);
    if (c.shown != nullptr) {
      EXPECT_EQ(this->manager().Energytext->text, c.shown);
    }
    this->orders().clear();  // no order left on its way for the next case's start
  }
}

TYPED_TEST(DeliveryTimerTest, AWatchedVideoEndsThisCountdownAndEveryLaterOneItsRewardReaches) {
  this->set_cash(100.0f);
  this->open();
  this->buy({1});
  auto& timer = this->timer();
  timer._OnWatchVideo();
  timer._OnWatchVideo();
  EXPECT_EQ(AdsManager::_rewardedAdReward.size(), 1u) << "registered once however often asked";
  EXPECT_EQ(this->plays(&AudioManager::CardNumber_Enter), 2);

  // With the switches off no video is shown, so nothing is earned and the countdown goes on.
  this->game.run(1.0);
  EXPECT_TRUE(this->counting());

  AdsManager::_rewardedAdReward.raise();
  this->game.run(2 * kFrame);
  EXPECT_EQ(this->delivered().size(), 1u);
  EXPECT_EQ(AdsManager::_rewardedAdReward.size(), 1u) << "the handler stays registered";

  // A later reward earned elsewhere reaches the idle timer: its next countdown ends at once.
  AdsManager::_rewardedAdReward.raise();
  this->orders().StorePanel->set_active(true);
  this->buy({0, 1});
  this->game.run(2 * kFrame);
  EXPECT_EQ(this->delivered().size(), 2u);
}

TYPED_TEST(DeliveryTimerTest, TheGuidesDeliveryBringsOneBoxAndEndsTheGuide) {
  this->set_cash(100.0f);
  this->open(false);
  this->buy({1, 1});
  EXPECT_EQ(this->store.get_string(this->keys.shopopen), "true")
      << "the end-of-guide setup runs when the countdown starts";
  EXPECT_FALSE(this->guide_over());
  this->game.run(10.5);

  const auto found = this->delivered();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->first, std::string(profile_of(TypeParam::value).products[0]) + "Box");
  EXPECT_EQ(found.begin()->second, glm::vec3(0, 0, 0));
  EXPECT_TRUE(this->guide_over());
  EXPECT_FALSE(this->shown(this->orders().waitpanel));
  EXPECT_EQ(this->manager().Objecttxt_->text, this->manager().objectives[1]);
  EXPECT_TRUE(this->orders().totalPurchased_Produtcs.empty());
}

TYPED_TEST(DeliveryTimerTest, ARewardForAGoneTimerIsDropped) {
  this->open();
  this->timer()._OnWatchVideo();
  this->open();  // the scene reloads: the old timer is gone
  this->game.run(kFrame);
  AdsManager::_rewardedAdReward.raise();
  EXPECT_EQ(AdsManager::_rewardedAdReward.size(), 0u);
}

}  // namespace
}  // namespace sk::test
