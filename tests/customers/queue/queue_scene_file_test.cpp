#include <gtest/gtest.h>

#include "customers/queue_walkers/payment_row_ai.h"
#include "customers/queue_walkers/purchase_and_payment_row_ai.h"
#include "queue_fixture.h"

namespace sk::test {
namespace {

class QueueScene : public QueueFloor {};

TEST_F(QueueScene, ScenesPlaceBothWalkersByTheirNames) {
  constexpr const char* kScene = R"({"objects": [
    {"name": "a"}, {"name": "b"},
    {"name": "loop", "components": [
      {"type": "NavMeshAgent"},
      {"type": "PaymentRowAI", "fields": {"waypoints": ["a", "b"], "currentWaypointIndex": 1}}]},
    {"name": "buyer", "components": [
      {"type": "NavMeshAgent"},
      {"type": "PurchaseAndPaymentRowAI", "fields": {"productLocation": "a",
        "billPaymentLine": "b", "paymentStations": ["a", "b"], "detectionRadius": 3,
        "customerLayer": 256, "currentPaymentStationIndex": 1,
        "hasPurchasedProduct": false, "isWaitingAtCounter": false}}]}]})";
  auto loaded = world.scenes().loader().load_scene_text(kScene, "queue.json", world.active_scene());
  ASSERT_TRUE(loaded) << loaded.error();
  world.tick(kFrame);

  auto* loop = world.find("loop")->get_component<PaymentRowAI>();
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->waypoints.size(), 2u);
  EXPECT_EQ(loop->currentWaypointIndex, 1);
  EXPECT_TRUE(loop->agent);  // taken when the scene started

  auto* buyer = world.find("buyer")->get_component<PurchaseAndPaymentRowAI>();
  ASSERT_NE(buyer, nullptr);
  EXPECT_EQ(buyer->productLocation, world.find("a"));
  EXPECT_EQ(buyer->billPaymentLine, world.find("b"));
  EXPECT_EQ(buyer->paymentStations.size(), 2u);
  EXPECT_FLOAT_EQ(buyer->detectionRadius, 3.0f);
  EXPECT_EQ(buyer->customerLayer, 256);
  EXPECT_EQ(buyer->currentPaymentStationIndex, 1);
  EXPECT_TRUE(buyer->agent);
}

}  // namespace
}  // namespace sk::test
