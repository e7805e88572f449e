/*
 * Loads a scene from JSON text and checks that both walkers are created by their type names with
 * their fields filled in. The text gives object references as names, singly or in lists, and the
 * test expects them to lead to the objects of the same scene. One frame is run before the checks,
 * because the walkers take their agents when they start.
 */
#include <gtest/gtest.h>

#include "customers/queue_walkers/payment_queue_walker.h"
#include "customers/queue_walkers/shopping_queue_walker.h"
#include "queue_fixture.h"

namespace sk::test {
namespace {

class QueueScene : public QueueFloor {};

TEST_F(QueueScene, ScenesPlaceBothWalkersByTheirNames) {
  constexpr const char* kScene = R"({"objects": [
    {"name": "a"}, {"name": "b"},
    {"name": "loop", "components": [
      {"type": "NavMeshAgent"},
      {"type": "PaymentQueueWalker", "fields": {"waypoints": ["a", "b"], "waypoint_index": 1}}]},
    {"name": "buyer", "components": [
      {"type": "NavMeshAgent"},
      {"type": "ShoppingQueueWalker", "fields": {"product_point": "a",
        "payment_line": "b", "payment_stations": ["a", "b"], "detection_radius": 3,
        "customer_layer": 256, "payment_station_index": 1,
        "has_product": false, "is_waiting_at_counter": false}}]}]})";
  auto loaded = world.scenes().loader().load_scene_text(kScene, "queue.json", world.active_scene());
  // Stops here with the loader's own message, since everything below needs the loaded objects.
  ASSERT_TRUE(loaded) << loaded.error();
  world.tick(kFrame);

  auto* loop = world.find("loop")->get_component<PaymentQueueWalker>();
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->waypoints.size(), 2u);
  EXPECT_EQ(loop->waypoint_index, 1);
  EXPECT_TRUE(loop->agent);  // taken when the scene started

  auto* buyer = world.find("buyer")->get_component<ShoppingQueueWalker>();
  ASSERT_NE(buyer, nullptr);
  EXPECT_EQ(buyer->product_point, world.find("a"));
  EXPECT_EQ(buyer->payment_line, world.find("b"));
  EXPECT_EQ(buyer->payment_stations.size(), 2u);
  EXPECT_FLOAT_EQ(buyer->detection_radius, 3.0f);
  EXPECT_EQ(buyer->customer_layer, 256);
  // Still the value from the file: the frame just run must not have moved the station on.
  EXPECT_EQ(buyer->payment_station_index, 1);
  EXPECT_TRUE(buyer->agent);
}

}  // namespace
}  // namespace sk::test
