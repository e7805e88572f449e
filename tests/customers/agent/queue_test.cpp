// Customers in a line: a customer who walks into the queue volume of the one ahead waits, and
// walks on a second after that volume has left it.
#include <gtest/gtest.h>

#include "customers/agent/customer_shop.h"
#include "customers/customer_tags.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"

namespace sk::test {
namespace {

template <class P>
class CustomerQueue : public ::testing::Test {
 protected:
  static constexpr Mode kMode = P::kMode;
  using Shop = CustomerShop<kMode>;

  /// A leader who stops at the shelf and a follower sent 1.5 s later, who catches up with it
  /// there and waits.
  void SetUp() override {
    auto& shop = shop_;
    leader = shop.customer();
    shop.run(1.5);
    follower = shop.customer();
    ASSERT_TRUE(shop.until_it_took_items(leader));
    EXPECT_TRUE(shop.walking(follower));
    ASSERT_TRUE(shop.run_until([&] { return shop.follower(follower).paused(); }, 3.0));
    EXPECT_TRUE(shop.follower(leader).paused()) << "the follower caught up at the shelf";
    EXPECT_EQ(shop.state(follower), "Idle");
  }

  Shop shop_{{{0, 12}}};
  ObjectRef leader;
  ObjectRef follower;
};
TYPED_TEST_SUITE(CustomerQueue, BothShops, ShopName);

TYPED_TEST(CustomerQueue, TheFollowerWalksOnASecondAfterTheLeadersVolumeIsSwitchedOff) {
  auto& shop = this->shop_;
  shop.agent(this->leader).stop_zone->set_active(false);
  shop.run(0.95);
  EXPECT_TRUE(shop.follower(this->follower).paused());
  EXPECT_EQ(shop.state(this->follower), "Idle");
  shop.run(0.1);
  EXPECT_TRUE(shop.walking(this->follower));
  EXPECT_EQ(shop.state(this->follower), "Walk");
}

TYPED_TEST(CustomerQueue, TheFollowerWalksOnASecondAfterTheLeaderHasMovedAway) {
  auto& shop = this->shop_;
  ASSERT_TRUE(shop.run_until([&] { return shop.walking(this->leader); }, 3.0));
  const double leader_left = shop.world().time();
  ASSERT_TRUE(shop.run_until([&] { return shop.walking(this->follower); }, 3.0));
  const double waited = shop.world().time() - leader_left;
  // A second after the volume has left it, and the leader needs a moment to clear it.
  EXPECT_GT(waited, 1.0);
  EXPECT_LT(waited, 2.0);
  EXPECT_EQ(shop.state(this->follower), "Walk");
}

TYPED_TEST(CustomerQueue, TheFollowerWaitsBehindTheLeaderAtTheCounterUntilItIsServed) {
  auto& shop = this->shop_;
  ASSERT_TRUE(shop.until_at_counter(this->leader));
  ASSERT_TRUE(shop.until_it_took_items(this->follower));
  ASSERT_TRUE(shop.run_until([&] { return shop.walking(this->follower); }, 3.0));
  // The follower comes up behind the leader standing at the counter, and waits in the line.
  ASSERT_TRUE(shop.run_until([&] { return shop.follower(this->follower).paused(); }, 10.0));
  EXPECT_EQ(shop.state(this->follower), "Idle");
  shop.run(5.0);
  EXPECT_EQ(shop.counter().current_customer, shop.body(this->leader).ref());
  EXPECT_TRUE(shop.follower(this->follower).paused());

  shop.counter().complete_card_payment();
  ASSERT_TRUE(shop.until_at_counter(this->follower, 10.0)) << "next in line";
  EXPECT_EQ(shop.state(this->follower), "Idle 1");
}

TYPED_TEST(CustomerQueue, ACustomerHaltedAtTheCounterStaysWhenTheLineItStoodInMovesOff) {
  auto& shop = this->shop_;
  ASSERT_TRUE(shop.until_at_counter(this->leader));
  EXPECT_EQ(shop.state(this->leader), "Idle 1");
  // Someone's queue volume still round the customer as it halts at the counter, then gone: the
  // line moving off must not walk it away from the items it laid out.
  GameObject& line = shop.world().create_object("LineAhead");
  line.set_tag(std::string(customer_tags::kQueue));
  line.set_position(shop.body(this->leader).position());
  auto& volume = line.template add_component<BoxCollider>();
  volume.is_trigger = true;
  volume.size = {2.0f, 2.0f, 2.0f};
  shop.run(0.5);
  line.set_active(false);
  shop.run(3.0);
  EXPECT_TRUE(shop.follower(this->leader).paused()) << "it waits at the counter to pay";
  EXPECT_EQ(shop.counter().current_customer, shop.body(this->leader).ref());

  shop.counter().complete_card_payment();
  shop.run(0.5);
  EXPECT_TRUE(shop.walking(this->leader)) << "paid, the counter sends it on";
}

TYPED_TEST(CustomerQueue, TapsAndTheViewRayPassThroughAQueueVolumeToWhatIsBehindIt) {
  auto& shop = this->shop_;
  GameObject& volume = *shop.agent(this->leader).stop_zone;
  GameObject& body = shop.body(this->leader);
  // From behind the line, through the leader's queue volume, at the leader.
  const glm::vec3 middle = volume.position() + volume.rotation() * glm::vec3(0.0f, 1.0f, -1.1f);
  const glm::vec3 from = middle + (middle - body.position()) * 2.0f;
  const glm::vec3 at = body.position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const auto hit = PhysicsScene::of(shop.world()).raycast(from, glm::normalize(at - from));
  ASSERT_TRUE(hit);
  EXPECT_NE(hit->collider, volume.ref()) << "an invisible volume takes no taps";
}

}  // namespace
}  // namespace sk::test
