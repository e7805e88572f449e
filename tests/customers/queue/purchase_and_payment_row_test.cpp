/*
 * Drives a shopper through a purchase, the bill line and a ring of payment stations, and checks
 * where it is sent and when it holds back for others. `PaymentLine` lays out the points and wires
 * the walker to them; a test then adjusts the walker or adds other figures, and activates the body
 * last. From there the tests step the world and read the outcome from the agent's destination, the
 * walker's fields and the log. A last fixture does the same in a world without physics.
 */
#include "customers/queue_walkers/shopping_queue_walker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "common/case_names.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"
#include "platform/services/log.h"
#include "queue_fixture.h"

namespace sk::test {
namespace {

// A layer index, not a mask: the walker gets `1 << 8`, so only that one layer counts as customers.
constexpr int kCustomerLayer = 8;
constexpr const char* kWaiting =
    "Other customers are present in the waiting line for bill payment. Waiting...";

/// A product point, the bill line and four payment stations, all far enough apart that
/// nobody standing at one is near another.
class PaymentLine : public QueueFloor {
 protected:
  // The members below have their initialisers run before this body, so the points and the walker
  // already exist here. The nearest two points, product and line, are 4 apart, twice the detection
  // radius of 2.
  PaymentLine() {
    walker.product_point = product.ref();
    walker.payment_line = line.ref();
    for (glm::vec3 at :
         {glm::vec3(8, 0, 0), glm::vec3(8, 0, 8), glm::vec3(16, 0, 8), glm::vec3(16, 0, 0)})
      walker.payment_stations.push_back(point("station", at).ref());
    walker.customer_layer = 1 << kCustomerLayer;
  }
  NavMeshAgent& agent() { return *body.get_component<NavMeshAgent>(); }

  /// Another figure: a small collider on `layer`, `distance` to the side of `from`.
  GameObject& other_figure(glm::vec3 from, float distance, int layer = kCustomerLayer) {
    GameObject& o = point("other", from + glm::vec3(0, 0, distance));
    // Switched off while it is put together, so that the collider first becomes active with its
    // layer and radius already set.
    o.set_active(false);
    o.set_layer(layer);
    // Almost a point, so `distance` is in effect the distance to the collider: at 2.1 its near
    // side is still 2.09 away, outside a radius of 2.
    o.add_component<SphereCollider>().radius = 0.01f;
    o.set_active(true);
    return o;
  }
  /// The points the walker is sent to, in order, by name.
  std::vector<std::string> destinations(double seconds) {
    std::vector<std::string> sent;
    // No point of the floor lies at (-1, -1, -1), so the first real destination is always seen as
    // new. After that only changes are recorded, and a destination that stays the same over many
    // frames appears once.
    glm::vec3 last(-1.0f);
    run(seconds, [&] {
      if (!agent().has_destination() || agent().destination() == last) return;
      last = agent().destination();
      sent.push_back(name_at(last));
    });
    return sent;
  }
  std::string name_at(glm::vec3 at) {
    // Compared exactly, with no tolerance: a destination even slightly off a point comes out as
    // "elsewhere".
    if (at == product.position()) return "product";
    if (at == line.position()) return "line";
    for (std::size_t i = 0; i < walker.payment_stations.size(); ++i)
      if (walker.payment_stations[i]->position() == at) return "station " + std::to_string(i);
    return "elsewhere";
  }
  /// The walker starts on the bill line, with nothing to buy first.
  void stand_on_the_line() {
    // An empty product point makes the walker skip the purchase and start with the line.
    walker.product_point = ObjectRef{};
    body.set_position(line.position());
  }

  GameObject& product = point("product", {0, 0, 4});
  GameObject& line = point("line", {4, 0, 4});
  GameObject& body = figure("figure", {0, 0, 0});
  // Declared after `body`, which it is added to; members are initialised in the order they are
  // declared.
  ShoppingQueueWalker& walker = body.add_component<ShoppingQueueWalker>();
  PhysicsScene& physics = PhysicsScene::of(world);
};

TEST_F(PaymentLine, BuysThenQueuesThenTakesFourStationsInTurnWithNobodyNear) {
  body.set_active(true);
  std::vector<std::string> sent = destinations(20.0);
  // Guards the `resize` below, which would fill a list that is too short with empty names. Seven
  // entries are the product, the line and five stations, just enough to show the wrap from station
  // 3 through 0 to 1.
  ASSERT_GE(sent.size(), 7u);
  sent.resize(7);
  EXPECT_EQ(sent, (std::vector<std::string>{"product", "line", "station 1", "station 2",
                                            "station 3", "station 0", "station 1"}));
}

TEST_F(PaymentLine, ThePurchaseIsMadeAndLoggedOnce) {
  // Captures from before the walker is activated. The 30 s leave time for many station visits, in
  // which a second purchase or a return to the line would show.
  LogCapture log;
  body.set_active(true);
  const std::vector<std::string> sent = destinations(30.0);
  EXPECT_EQ(log.count("Product purchased!"), 1);
  EXPECT_TRUE(walker.has_product);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "line"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "product"), 1);
}

TEST_F(PaymentLine, WithOneStationItKeepsGoingBackToStationZero) {
  // The index moves on before it is used, which is why a full row starts with station 1. With a
  // single station the step from 0 wraps straight back to 0.
  walker.payment_stations.resize(1);
  stand_on_the_line();
  body.set_active(true);
  world.tick(kFrame);
  EXPECT_EQ(walker.payment_station_index, 0);
  EXPECT_EQ(name_at(agent().destination()), "station 0");
}

struct NearbyCase {
  float distance;
  int layer;
  bool waits;
};

class Nearby : public PaymentLine, public ::testing::WithParamInterface<NearbyCase> {};

// The first two cases bracket the radius of 2. The third stands well inside it but on layer 9,
// which the mask leaves out.
TEST_P(Nearby, AFigureOnACountedLayerWithinTheRadiusStopsTheWalker) {
  const NearbyCase c = GetParam();
  stand_on_the_line();
  other_figure(line.position(), c.distance, c.layer);
  LogCapture log;
  body.set_active(true);
  world.tick(kFrame);
  EXPECT_EQ(agent().is_stopped(), c.waits);
  EXPECT_EQ(walker.is_waiting_at_counter, c.waits);
  EXPECT_EQ(log.contains(kWaiting), c.waits);
  // A walker that has to wait keeps index 0; one that is free has moved on to station 1 within the
  // same frame.
  EXPECT_EQ(walker.payment_station_index, c.waits ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(DetectionRadiusTwo, Nearby,
                         ::testing::Values(NearbyCase{1.9f, kCustomerLayer, true},
                                           NearbyCase{2.1f, kCustomerLayer, false},
                                           NearbyCase{1.0f, kCustomerLayer + 1, false}),
                         [](const ::testing::TestParamInfo<NearbyCase>& case_info) {
                           const NearbyCase& c = case_info.param;
                           return as_test_name(fmt::format("{:g} away on {}", c.distance,
                                                           c.layer == kCustomerLayer
                                                               ? "the customers layer"
                                                               : "another layer"));
                         });

TEST_F(PaymentLine, AStoppedWalkerIsReleasedOnceNobodyIsNear) {
  stand_on_the_line();
  GameObject& other = other_figure(line.position(), 1.0f);
  LogCapture log;
  body.set_active(true);
  run(3.0);
  EXPECT_TRUE(agent().is_stopped());
  // An exact comparison: a stopped walker must not creep forward at all during the 3 s.
  EXPECT_EQ(body.position(), line.position());
  EXPECT_EQ(log.count(kWaiting), 1);  // once for the wait, not once a frame

  other.set_position({100, 0, 100});  // the one in front has paid and gone
  // One frame is enough for the release: the walker looks around again while it waits, and takes
  // its next station in the frame in which it finds nobody.
  world.tick(kFrame);
  EXPECT_FALSE(agent().is_stopped());
  EXPECT_FALSE(walker.is_waiting_at_counter);
  EXPECT_EQ(name_at(agent().destination()), "station 1");
  run(1.0);
  EXPECT_GT(glm::length(body.position() - line.position()), 1.0f);
}

TEST_F(PaymentLine, TheWalkersOwnColliderDoesNotCountAsSomeoneElse) {
  stand_on_the_line();
  // The walker's own collider is on the counted layer and at the centre of its search. If it
  // counted, the walker would wait for itself and never leave the line.
  body.set_layer(kCustomerLayer);
  body.add_component<SphereCollider>().radius = 0.3f;
  body.set_active(true);
  world.tick(kFrame);
  EXPECT_FALSE(walker.is_waiting_at_counter);
  EXPECT_EQ(walker.payment_station_index, 1);
}

TEST_F(PaymentLine, ABadDetectionRadiusFallsBackToTwo) {
  stand_on_the_line();
  walker.detection_radius = -1.0f;
  // At 1.9 the figure is seen only if the search really uses the fallback of 2, so the test covers
  // more than the corrected field.
  other_figure(line.position(), 1.9f);
  LogCapture log;
  body.set_active(true);
  world.tick(kFrame);
  EXPECT_TRUE(log.contains("detection radius -1"));
  EXPECT_FLOAT_EQ(walker.detection_radius, 2.0f);
  EXPECT_TRUE(walker.is_waiting_at_counter);
}

/// Without physics in the world, nobody can be seen: the line never holds the walker.
class PaymentLineWithoutPhysics : public QueueFloor {};

TEST_F(PaymentLineWithoutPhysics, NobodyCountsAsNear) {
  GameObject& body = figure("figure", {4, 0, 4});
  auto& walker = body.add_component<ShoppingQueueWalker>();
  walker.payment_line = point("line", {4, 0, 4}).ref();
  walker.payment_stations = {point("s0", {8, 0, 0}).ref(), point("s1", {8, 0, 8}).ref()};
  // All bits set, so every layer counts and the mask cannot be the reason why nobody is found.
  walker.customer_layer = -1;
  body.set_active(true);
  world.tick(kFrame);
  EXPECT_EQ(walker.payment_station_index, 1);
  EXPECT_FALSE(body.get_component<NavMeshAgent>()->is_stopped());
}

}  // namespace
}  // namespace sk::test
