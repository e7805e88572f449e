// A customer's way along its route: the delayed start, the route points it counts, the exit,
// and a customer restored from a saved scene walking on from where it was.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "common/temp_dir.h"
#include "customers/agent/customer_shop.h"
#include "customers/customer_agent.h"
#include "platform/runtime/save_file.h"
#include "platform/savegame/save_game_manager.h"

namespace sk::test {
namespace {

// The shop opens closed and with bare shelves, so no customer comes in unless a test makes one,
// and no shelf visit holds that customer up on its way.
template <class P>
class CustomerWalk : public ::testing::Test {
 protected:
  static constexpr Mode kMode = P::kMode;
  using Shop = CustomerShop<kMode>;
  Shop shop_;
};
TYPED_TEST_SUITE(CustomerWalk, BothShops, ShopName);

TYPED_TEST(CustomerWalk, TheBodyStartsWalkingFromTheRouteStartAfterAShortWait) {
  auto& shop = this->shop_;
  const ObjectRef customer = shop.customer();
  GameObject& body = shop.body(customer);
  EXPECT_EQ(customer->tag(), "mainparent");
  EXPECT_EQ(body.tag(), "customer");

  // The first 0.05 s falls short of the wait and the second brings the total to 0.10 s, so the two
  // checks sit on either side of it. Only about 0.03 s is left for walking, which is why the body
  // must still be within 0.2 of P0.
  shop.run(0.05);
  EXPECT_FALSE(body.active_self()) << "the body waits 0.07 s";
  shop.run(0.05);
  ASSERT_TRUE(body.active_self());
  EXPECT_LT(glm::distance(body.position(), shop.waypoint(0).position()), 0.2f);

  shop.run(1.0);
  EXPECT_TRUE(shop.walking(customer));
  EXPECT_GT(body.position().x, shop.waypoint(0).position().x + 1.0f);
  // More than a metre along and the count is still 0: setting off from P0 is not counted as
  // passing a point.
  EXPECT_EQ(shop.route(customer).route_points_passed, 0);
}

TYPED_TEST(CustomerWalk, EachRoutePointPassedCountsOnce) {
  auto& shop = this->shop_;
  const ObjectRef customer = shop.customer();
  // The follower's own last waypoint is the yardstick. At P2 the points passed are P1 and P2, so a
  // count of 3 or more would mean that one was counted twice or that the start was included.
  ASSERT_TRUE(shop.run_until([&] { return shop.follower(customer).last_waypoint() == 2; }, 10.0));
  EXPECT_EQ(shop.route(customer).route_points_passed, 2);
}

TYPED_TEST(CustomerWalk, TheExitRemovesTheWholeCustomer) {
  auto& shop = this->shop_;
  const ObjectRef customer = shop.customer();
  // Both references are taken while the customer exists, because the shop's helpers reach the body
  // through the root. Once it is gone they can only be tested for being empty.
  const ObjectRef body = shop.body(customer).ref();
  const ObjectRef queue_volume = shop.agent(customer).stop_zone;
  glm::vec3 last_seen{0.0f};
  // The condition runs before each frame and notes the body's position while there still is one.
  // When the customer has gone, `last_seen` therefore holds where it stood just before the frame
  // that removed it.
  ASSERT_TRUE(shop.run_until(
      [&] {
        if (body) last_seen = body->position();
        return !customer;
      },
      60.0));
  EXPECT_FALSE(body);
  EXPECT_FALSE(queue_volume);
  EXPECT_TRUE(shop.world().find_all_with_tag("mainparent").empty());
  EXPECT_LT(glm::distance(last_seen, shop.zone("Exit").position()), 1.5f) << "gone at the exit";
}

TYPED_TEST(CustomerWalk, ARestoredCustomerWalksOnFromItsLastRoutePoint) {
  // Node 0 is the count of a customer that has passed nothing, node 4 that of one well along the
  // route. Each round opens its own shop, so the first customer is not on the route of the second.
  for (const int node : {0, 4}) {
    SCOPED_TRACE(node);
    typename TestFixture::Shop shop;
    const ObjectRef customer = shop.customer();
    // What the save game puts back before the copy starts.
    shop.route(customer).route_points_passed = node;
    // Making a customer steps no frame, so the count set above is in place before its first one.
    // The 0.15 s cover the 0.07 s wait and leave too little walking to get 0.2 away from the
    // point.
    shop.run(0.15);
    EXPECT_LT(glm::distance(shop.body(customer).position(), shop.waypoint(node).position()), 0.2f);
    EXPECT_EQ(shop.follower(customer).last_waypoint(), node);
    ASSERT_TRUE(
        shop.run_until([&] { return shop.follower(customer).last_waypoint() == node + 1; }, 10.0));
    // Counting goes on from the restored number: from 4 the next point gives 5, not 1.
    EXPECT_EQ(shop.route(customer).route_points_passed, node + 1);
  }
}

// The two shops share nothing but the folder. The inner block closes the first before the second
// opens, and `saves` is declared outside so that the folder outlives both.
TYPED_TEST(CustomerWalk, ASavedCustomerComesBackWhereItWasInTheNextRun) {
  TempDir saves;
  int saved_node = 0;
  {
    typename TestFixture::Shop shop({}, false, saves.path());
    const ObjectRef customer = shop.customer();
    // The condition is checked every frame, so the save is made just after P3 is passed and the
    // restored body can be compared with P3 itself.
    ASSERT_TRUE(
        shop.run_until([&] { return shop.route(customer).route_points_passed == 3; }, 15.0));
    saved_node = shop.route(customer).route_points_passed;
    const SceneInfo scene = shop.world().scenes().scene_at(0);
    auto* manager = shop.part("SaveSnapshotManager").template get_component<SaveGameManager>();
    ASSERT_NE(manager, nullptr);
    // The file name is derived from the scene, since the next shop is given only the folder and
    // has to find the snapshot there by itself.
    auto saved = manager->save(scene, save_file_name_for(scene));
    ASSERT_TRUE(saved) << saved.error();
  }
  typename TestFixture::Shop next_run({}, false, saves.path());
  // No customer is made in this shop, so whatever carries the root's tag came out of the snapshot.
  const std::vector<ObjectRef> customers = next_run.world().find_all_with_tag("mainparent");
  ASSERT_EQ(customers.size(), 1u);
  const ObjectRef customer = customers.front();
  EXPECT_EQ(next_run.route(customer).route_points_passed, saved_node);
  next_run.run(0.15);
  EXPECT_LT(
      glm::distance(next_run.body(customer).position(), next_run.waypoint(saved_node).position()),
      0.2f);
  EXPECT_TRUE(next_run.walking(customer));
  // The spawner takes it back into its list.
  EXPECT_EQ(next_run.spawner().customers, customers);
}

TYPED_TEST(CustomerWalk, CustomersSavedAtOneRoutePointComeBackOneBehindTheOther) {
  TempDir saves;
  {
    typename TestFixture::Shop shop({}, false, saves.path());
    // Two customers who set off together and reach the same route point.
    const ObjectRef first = shop.customer();
    const ObjectRef second = shop.customer(2);
    // Checking both counts at the same moment makes sure that the snapshot holds two customers at
    // P2, the case in which they would come back on the same spot.
    ASSERT_TRUE(shop.run_until([&] { return shop.route(second).route_points_passed == 2; }, 15.0));
    ASSERT_EQ(shop.route(first).route_points_passed, 2);
    const SceneInfo scene = shop.world().scenes().scene_at(0);
    auto* manager = shop.part("SaveSnapshotManager").template get_component<SaveGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->save(scene, save_file_name_for(scene)));
  }
  typename TestFixture::Shop next_run({}, false, saves.path());
  const std::vector<ObjectRef> customers = next_run.world().find_all_with_tag("mainparent");
  ASSERT_EQ(customers.size(), 2u);
  next_run.run(0.15);
  EXPECT_TRUE(next_run.walking(customers[0]));
  EXPECT_FALSE(next_run.body(customers[1]).active_in_hierarchy()) << "the second waits its turn";
  // One spacing after the first set off, the second must be out too, and by then the first has to
  // be more than 1 away.
  next_run.run(TestFixture::Shop::Route::kRestoredSpacing);
  EXPECT_TRUE(next_run.body(customers[1]).active_in_hierarchy());
  EXPECT_GT(
      glm::distance(next_run.body(customers[0]).position(), next_run.body(customers[1]).position()),
      1.0f)
      << "one behind the other, not as one";
}

TYPED_TEST(CustomerWalk, ANewCustomerSetsOffBehindOneRestoredAtTheRouteStart) {
  TempDir saves;
  {
    typename TestFixture::Shop shop({}, false, saves.path());
    // One customer on its way, another just come in: the second is saved at the route's start
    // and comes back waiting its turn behind the first.
    const ObjectRef first = shop.customer();
    ASSERT_TRUE(shop.run_until([&] { return shop.route(first).route_points_passed == 2; }, 15.0));
    const ObjectRef second = shop.customer(2);
    // One or two frames are less than the 0.07 s wait, so the second customer is saved before its
    // body has started and with no point passed.
    shop.run(0.02);
    ASSERT_EQ(shop.route(second).route_points_passed, 0);
    const SceneInfo scene = shop.world().scenes().scene_at(0);
    auto* manager = shop.part("SaveSnapshotManager").template get_component<SaveGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->save(scene, save_file_name_for(scene)));
  }
  typename TestFixture::Shop next_run({}, false, saves.path());
  const std::vector<ObjectRef> restored = next_run.world().find_all_with_tag("mainparent");
  ASSERT_EQ(restored.size(), 2u);
  // The order in which tagged objects are found is not relied on: the customer with a count of 0
  // is the one waiting, the other was saved at 2.
  const ObjectRef waiting =
      next_run.route(restored[0]).route_points_passed == 0 ? restored[0] : restored[1];
  // The shop calls a new customer just before the restored one's turn comes.
  next_run.run(TestFixture::Shop::Route::kRestoredSpacing - 0.2);
  ASSERT_FALSE(next_run.body(waiting).active_in_hierarchy());
  const ObjectRef newcomer = next_run.customer(3);
  // The 0.5 s cover the 0.2 s left until the restored customer's turn and also the newcomer's own
  // 0.07 s wait. Without a turn to wait for, the newcomer would be out by now, close to the
  // restored one.
  next_run.run(0.5);
  ASSERT_TRUE(next_run.body(waiting).active_in_hierarchy());
  EXPECT_FALSE(next_run.body(newcomer).active_in_hierarchy()) << "the new one waits its turn";
  next_run.run(TestFixture::Shop::Route::kRestoredSpacing);
  EXPECT_TRUE(next_run.body(newcomer).active_in_hierarchy());
  EXPECT_GT(glm::distance(next_run.body(waiting).position(), next_run.body(newcomer).position()),
            1.0f)
      << "one behind the other, not as one";
}

}  // namespace
}  // namespace sk::test
