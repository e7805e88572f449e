/*
 * Follows an order from payment to delivery, in both shops. A test that buys writes the stored
 * cash before it loads the scene, fills the cart lines, pays, and then advances the world's clock
 * until the boxes are put down. The timer's object being active means that a countdown is running,
 * and delivered boxes are found by their tag. Handlers for video rewards sit in a static list, so
 * the last test reloads the scene between registering and raising.
 */
#include "stock/delivery_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "common/hud_of.h"
#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

template <class ModeTag>
class DeliveryTimerTest : public OrderScene<ModeTag> {
 protected:
  // glm::vec3 has no operator<, so the multisets need this order: name first, then x, y and z.
  // Comparing two multisets still uses ==, so the offsets must match exactly.
  struct Less {
    bool operator()(const std::pair<std::string, glm::vec3>& a,
                    const std::pair<std::string, glm::vec3>& b) const {
      return std::tie(a.first, a.second.x, a.second.y, a.second.z) <
             std::tie(b.first, b.second.x, b.second.y, b.second.z);
    }
  };

  /// Puts `boxes[i]` boxes on line i and pays for them.
  void buy(std::vector<int> boxes) {
    // add_box also places a line's first box. A line refuses boxes beyond its limit without a
    // sound, so keep the counts within it.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (int n = 0; n < boxes[i]; ++n) this->line(i).add_box();
    this->orders().buy();
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(this->shown(this->orders().delivery_timer_object)) << "the purchase was refused";
  }
  /// Delivered boxes: (template name, offset from the delivery point).
  std::multiset<std::pair<std::string, glm::vec3>, Less> delivered() {
    // Offsets keep the expectations free of where the scene puts the delivery point, and a
    // multiset keeps boxes that share name and offset.
    std::multiset<std::pair<std::string, glm::vec3>, Less> found;
    const glm::vec3 point = this->orders().delivery_point->position();
    for (const ObjectRef& box : this->game.world().find_all_with_tag("canPickUp"))
      found.insert({box->name(), box->position() - point});
    return found;
  }
  bool counting() { return this->shown(this->orders().delivery_timer_object); }
};
TYPED_TEST_SUITE(DeliveryTimerTest, BothShops, ShopName);

TYPED_TEST(DeliveryTimerTest, APurchaseCountsDownFromTenInWholeSecondsAndThenDelivers) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open();
  this->buy({1});
  std::vector<std::string> shown;
  double elapsed = 0.0;
  // The limit of 12 seconds ends the loop if no delivery comes.
  while (this->counting() && elapsed < 12.0) {
    this->game.world().tick(kFrame);
    elapsed += kFrame;
    const std::string& text = this->timer().time_text->text;
    // A text is noted only when it changes and only while the count still runs, so whatever the
    // timer shows after the delivery stays out of the list.
    if (this->counting() && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  const std::vector<std::string> expected = {"0:10", "0:09", "0:08", "0:07", "0:06", "0:05",
                                             "0:04", "0:03", "0:02", "0:01", "0:00"};
  EXPECT_EQ(shown, expected);
  // 0.05 s is three frames of leeway.
  EXPECT_NEAR(elapsed, 10.0, 0.05);
  EXPECT_EQ(this->delivered().size(), 1u);
  EXPECT_FALSE(this->timer().is_running);
  EXPECT_FLOAT_EQ(this->timer().seconds_remaining, 10.0f) << "ready for the next order";
  EXPECT_EQ(this->orders().total_text->text, "0");
  EXPECT_TRUE(this->orders().boxes_in_cart.empty());
  EXPECT_EQ(this->plays(&SoundBoard::collect_sound), 1) << "the delivery's sound";
  // plays() gives -1 without a sound board or source, so zero also proves that both are there.
  EXPECT_EQ(this->plays(&SoundBoard::error_sound), 0) << "a delivery is no mistake";
}

TYPED_TEST(DeliveryTimerTest, SixBoxesLineUpAlongZThenAlongX) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open();
  this->buy({2, 2, 2});
  this->game.run(10.5);
  const auto& products = profile_of(TypeParam::value).products;
  auto box = [&](int product) { return std::string(products[product]) + "Box"; };
  // The first four boxes step by 2 along z, at 0, 2, 4 and 6; the fifth and sixth go back to z 0
  // and stand at x 8 and 10. The products follow the order of the lines.
  const std::multiset<std::pair<std::string, glm::vec3>, typename TestFixture::Less> expected = {
      {box(0), {0, 0, 0}}, {box(0), {0, 0, 2}}, {box(1), {0, 0, 4}},
      {box(1), {0, 0, 6}}, {box(2), {8, 0, 0}}, {box(2), {10, 0, 0}}};
  EXPECT_EQ(this->delivered(), expected);
}

TYPED_TEST(DeliveryTimerTest, ASecondPurchaseJoinsTheRunningCountdown) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open();
  this->buy({1});
  this->game.run(5.0);
  this->orders().store_panel->set_active(true);
  this->buy({0, 1});
  // This is 10.2 s after the first purchase. Had the second one restarted the count, about 4.8 s
  // would still be left.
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
  // Two energy is short of the price and nothing is taken; three is just enough and leaves 0; six
  // leaves 3. The null text skips the HUD check for the refusal.
  for (const Case& c : {Case{2.0f, false, 2.0f, nullptr}, Case{3.0f, true, 0.0f, "0"},
                        Case{6.0f, true, 3.0f, "3"}}) {
    SCOPED_TRACE(c.energy);
    this->set_cash(kEnoughForAnyBoxes);
    this->store.set_float(this->keys.energy, c.energy);
    this->open();
    this->buy({1});
    this->game.run(1.0);
    this->timer().speed_up();
    // Only about one of the ten seconds has passed, so a box here can only come from the speed-up.
    this->game.run(3 * kFrame);
    EXPECT_EQ(this->delivered().size(), c.delivers ? 1u : 0u);
    EXPECT_FLOAT_EQ(this->store.get_float(this->keys.energy), c.energy_after);
    if (c.shown != nullptr) {
      EXPECT_EQ(test::hud_of(this->manager()).energy_text->text, c.shown);
    }
    this->orders().clear();  // no order left on its way for the next case's start
  }
}

TYPED_TEST(DeliveryTimerTest, AWatchedVideoEndsThisCountdownAndEveryLaterOneItsRewardReaches) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open();
  this->buy({1});
  auto& timer = this->timer();
  timer.watch_video();
  timer.watch_video();
  EXPECT_EQ(AdManager::rewarded_ad_reward.size(), 1u) << "registered once however often asked";
  EXPECT_EQ(this->plays(&SoundBoard::key_sound), 2);

  // With the switches off no video is shown, so nothing is earned and the countdown goes on.
  this->game.run(1.0);
  EXPECT_TRUE(this->counting());

  AdManager::rewarded_ad_reward.raise();
  this->game.run(2 * kFrame);
  EXPECT_EQ(this->delivered().size(), 1u);
  EXPECT_EQ(AdManager::rewarded_ad_reward.size(), 1u) << "the handler stays registered";

  // A later reward earned elsewhere reaches the idle timer: its next countdown ends at once.
  AdManager::rewarded_ad_reward.raise();
  this->orders().store_panel->set_active(true);
  this->buy({0, 1});
  this->game.run(2 * kFrame);
  EXPECT_EQ(this->delivered().size(), 2u);
}

// The guide's order is charged for every box in it, so every box comes.
TYPED_TEST(DeliveryTimerTest, TheGuidesDeliveryBringsEveryBoxPaidForAndEndsTheGuide) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open(false);
  this->buy({1, 1});
  EXPECT_EQ(this->store.get_string(this->keys.shop_open), "true")
      << "the end-of-guide setup runs when the countdown starts";
  EXPECT_FALSE(this->guide_over());
  this->game.run(10.5);

  const auto found = this->delivered();
  ASSERT_EQ(found.size(), 2u);
  const auto& products = profile_of(TypeParam::value).products;
  // The boxes are sorted by name, not by arrival, so each product is searched for.
  for (const std::string_view product : {products[0], products[1]})
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const auto& box) {
      return box.first == std::string(product) + "Box";
    })) << product;
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const auto& box) {
    return box.second == glm::vec3(0, 0, 0);
  })) << "the first at the delivery point, the next beside it";
  EXPECT_TRUE(this->guide_over());
  EXPECT_FALSE(this->shown(this->orders().wait_panel));
  EXPECT_EQ(this->manager().guide.objective_text->text,
            objective_text_of(Objective::put_items_on_shelf));
  EXPECT_TRUE(this->orders().boxes_in_cart.empty());
}

TYPED_TEST(DeliveryTimerTest, ARewardForAGoneTimerIsDropped) {
  this->open();
  this->timer().watch_video();
  this->open();  // the scene reloads: the old timer is gone
  this->game.run(kFrame);
  AdManager::rewarded_ad_reward.raise();
  // open() does not reset the static list, so this checks that nothing of the old timer remains in
  // it after the raise.
  EXPECT_EQ(AdManager::rewarded_ad_reward.size(), 0u);
}

}  // namespace
}  // namespace sk::test
