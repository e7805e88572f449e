/*
 * Checks how physics sees game objects: ray, sweep and overlap queries, trigger contacts, and the
 * flow of positions between objects and bodies. The Bodies fixture owns a World, builds box
 * colliders through box() and steps time in sixtieths of a second through run(). Tests place
 * objects, let frames pass where contacts or motion need them, then query the PhysicsScene of that
 * world or read a ContactLog. Some tests build a new World for each case so that colliders from
 * one case cannot be hit in the next.
 */
#include <gtest/gtest.h>

#include "platform/bodies/bodies_components.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/layer_names.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

/// Notes trigger contacts as "enter:Other" / "leave:Other".
class ContactLog : public Component {
 public:
  static constexpr const char* kTypeName = "ContactLog";
  std::vector<std::string> seen;
  void on_trigger_enter(GameObject& other) override { seen.push_back("enter:" + other.name()); }
  void on_trigger_exit(GameObject& other) override { seen.push_back("leave:" + other.name()); }
};

class Bodies : public ::testing::Test {
 protected:
  GameObject& box(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f),
                  bool trigger = false) {
    GameObject& o = world.create_object(name);
    // Configured while inactive, as a scene file does, so the collider starts as set.
    o.set_active(false);
    o.set_position(at);
    auto& collider = o.add_component<BoxCollider>();
    collider.size = size;
    collider.is_trigger = trigger;
    o.set_active(true);
    return o;
  }
  void run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, so floating-point error cannot
    // drop a frame: run(0.1) gives 6 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.tick(1.0 / 60.0);
  }
  PhysicsScene& physics() { return PhysicsScene::of(world); }
  World world;
};

TEST_F(Bodies, RaysSeeCollidersWithinTheirLengthAndMask) {
  struct Case {
    float distance;
    float ray_length;
    int layer;
    bool hit;
  };
  // The first two cases straddle the ray's end: a face at 4.5 is within a length of 5, one at 5.5
  // is not. The third repeats the first and changes only the layer, so a miss there comes from the
  // mask.
  const Case cases[] = {{4.5f, 5.0f, 0, true},
                        {5.5f, 5.0f, 0, false},
                        {4.5f, 5.0f, kIgnoreRayLayer, false},
                        {100.0f, kInfiniteDistance, 0, true}};
  for (const Case& c : cases) {
    World fresh;
    GameObject& o = fresh.create_object("target");
    o.set_layer(c.layer);
    // The box's near face stands `distance` away.
    o.set_position({0, 0, c.distance + 0.5f});
    o.add_component<BoxCollider>();
    auto hit = PhysicsScene::of(fresh).raycast({0, 0, 0}, {0, 0, 1}, c.ray_length);
    EXPECT_EQ(hit.has_value(), c.hit) << c.distance << " with a ray of " << c.ray_length;
    if (hit) {
      EXPECT_EQ(hit->collider, o.ref());
    }
  }
}

// No tick runs between the changes and the casts, so a new layer must reach the physics side at
// once, in both directions.
TEST_F(Bodies, AColliderFollowsItsObjectToAnotherLayer) {
  GameObject& wall = box("Wall", {0, 0, 3});
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));
  wall.set_layer(kIgnoreRaycastLayer);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
  wall.set_layer(0);
  EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));
}

// A hit names two objects: `collider` is the one carrying the shape, `owner` the one carrying the
// rigid body above it. The lid is parented while inactive, so when it is switched on its collider
// already has the crate's body above it.
TEST_F(Bodies, AHitOnAChildColliderIsOwnedByTheRigidBodysObject) {
  GameObject& crate = world.create_object("Crate");
  crate.set_position({0, 0, 3});
  auto& body = crate.add_component<Rigidbody>();
  body.set_kinematic(true);
  GameObject& lid = world.create_object("Lid");
  lid.set_active(false);
  lid.set_parent(crate.ref());
  lid.add_component<BoxCollider>();
  // Brings the lid onto the crate at z = 3, in the path of the ray along z.
  lid.set_local_position({0, 0, 0});
  lid.set_active(true);
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, lid.ref());
  EXPECT_EQ(hit->owner, crate.ref());
  box("Wall", {0, 0, 6});
  // The second box stands behind the lid on the same line, so raycast_all has to go on past its
  // first hit.
  EXPECT_EQ(physics().raycast_all({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(Bodies, SweepsComeNearestFirstIntoTheCallersBuffer) {
  // Created in the order 8, 3, 5, so neither creation order nor its reverse gives the sorted
  // result.
  for (float z : {8.0f, 3.0f, 5.0f}) box("At" + std::to_string(static_cast<int>(z)), {0, 0, z});
  run(0.1);
  std::vector<PhysicsHit> hits(4);  // what an earlier sweep left goes first
  physics().sphere_cast_all({0, 0, 0}, 0.3f, {0, 0, 1}, 20.0f, kAllLayers, hits);
  std::vector<std::string> met;
  for (const PhysicsHit& hit : hits) met.push_back(hit.collider->name());
  EXPECT_EQ(met, (std::vector<std::string>{"At3", "At5", "At8"}));
  // Distance is how far the sphere's centre travels before touching: the box centre at 3, less its
  // half size 0.5, less the radius 0.3, gives 2.2.
  EXPECT_NEAR(hits.front().distance, 3.0f - 0.5f - 0.3f, 0.05f);
  // A sweep that meets nothing leaves the buffer empty.
  physics().sphere_cast_all({0, 0, 0}, 0.3f, {0, 0, -1}, 20.0f, kAllLayers, hits);
  EXPECT_TRUE(hits.empty());
}

// The zone has no rigid body and the walker's collider is no trigger, yet both sides must be told
// of the contact. The zone is 2 wide around z = 5, so it spans 4 to 6 and the walker starts well
// outside it.
TEST_F(Bodies, AKinematicWalkerMeetsAStaticZoneAndLeavesItWhenDeactivated) {
  GameObject& zone = box("Zone", {0, 0, 5}, glm::vec3(2.0f), true);
  auto& zone_log = zone.add_component<ContactLog>();
  GameObject& walker = world.create_object("Walker");
  walker.add_component<Rigidbody>().set_kinematic(true);
  walker.add_component<SphereCollider>().radius = 0.3f;
  auto& walker_log = walker.add_component<ContactLog>();
  run(0.1);
  EXPECT_TRUE(zone_log.seen.empty());
  walker.set_position({0, 0, 5});
  run(0.1);
  EXPECT_EQ(zone_log.seen, (std::vector<std::string>{"enter:Walker"}));
  EXPECT_EQ(walker_log.seen, (std::vector<std::string>{"enter:Zone"}));
  // The walker does not move away here. Switching it off must by itself end the contact.
  walker.set_active(false);
  run(0.1);
  EXPECT_EQ(zone_log.seen, (std::vector<std::string>{"enter:Walker", "leave:Walker"}))
      << "a deactivated walker leaves the zones it was in";
}

// The walker starts inside the zone, so the enter comes without any movement. ContactLog reads
// other.name() in its exit handler, so the destroyed walker must still be readable when the leave
// is reported.
TEST_F(Bodies, ADestroyedWalkerLeavesItsZone) {
  GameObject& zone = box("Zone", {0, 0, 0}, glm::vec3(2.0f), true);
  auto& log = zone.add_component<ContactLog>();
  GameObject& walker = world.create_object("Walker");
  walker.add_component<Rigidbody>().set_kinematic(true);
  walker.add_component<SphereCollider>();
  run(0.1);
  world.destroy(walker.ref());
  run(0.1);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"enter:Walker", "leave:Walker"}));
}

TEST_F(Bodies, AStaticColliderIsFoundWhereItsObjectWasMovedTo) {
  // Each case moves the wall's object, or the tree above it, from z = 3 to z = 8.
  struct Case {
    const char* how;
    void (*move)(GameObject& wall, GameObject& stand);
  };
  const Case cases[] = {
      {"its own position",
       [](GameObject& w, GameObject&) {
         w.set_position({0, 0, 8});
       }},
      {"its local placement",
       [](GameObject& w, GameObject&) {
         // Local z = 5 under a stand at z = 3 gives a world z of 8.
         w.set_local_transform(Transform{{0, 0, 5}});
       }},
      {"its parent",
       [](GameObject&, GameObject& s) {
         s.set_position({0, 0, 8});
       }},
      {"a new parent taken without keeping its place",
       [](GameObject& w, GameObject&) {
         GameObject& shelf = w.world().create_object("Shelf");
         shelf.set_position({0, 0, 8});
         // Passing false keeps the local placement, which is zero under the stand, so the wall
         // lands on the shelf at z = 8.
         w.set_parent(shelf.ref(), false);
       }},
  };
  for (const Case& c : cases) {
    World fresh;
    GameObject& stand = fresh.create_object("Stand");
    stand.set_position({0, 0, 3});
    GameObject& wall = fresh.create_object("Wall");
    wall.set_parent(stand.ref(), false);
    wall.add_component<BoxCollider>();
    // Lets physics take in the wall at z = 3 first, so the cast below tests a move and not a first
    // placement.
    fresh.tick(1.0 / 60.0);
    c.move(wall, stand);
    fresh.tick(1.0 / 60.0);
    auto hit = PhysicsScene::of(fresh).raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit) << c.how;
    // The wall's centre at 8 less its half size 0.5. A collider left behind at z = 3 would give
    // 2.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f) << c.how;
  }
}

// Only the parent is ever moved, so the body's world position changes while its local one stays.
// The zone spans z = 5 to 7: the sphere reaches it at step 5 and is still inside at step 6, and
// staying inside must not add a second enter.
TEST_F(Bodies, AKinematicBodyUnderAMovingParentCarriesItsTriggerIntoAZone) {
  GameObject& zone = box("Zone", {0, 0, 6}, glm::vec3(2.0f), true);
  auto& log = zone.add_component<ContactLog>();
  GameObject& customer = world.create_object("Customer");
  GameObject& body = world.create_object("Body");
  body.set_parent(customer.ref(), false);
  body.add_component<Rigidbody>().set_kinematic(true);
  body.add_component<SphereCollider>().radius = 0.3f;
  run(0.1);
  for (int step = 1; step <= 6; ++step) {
    customer.set_position({0, 0, static_cast<float>(step)});
    run(0.1);
  }
  EXPECT_EQ(log.seen, (std::vector<std::string>{"enter:Body"}));
}

TEST_F(Bodies, ADynamicBodyMovedByTheGameGoesBackToWherePhysicsHasIt) {
  // A box 1 high centred at y = -0.5 has its top at y = 0, so the half-unit crate rests with its
  // centre at 0.25.
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = box("Crate", {0, 0.25f, 0}, glm::vec3(0.5f));
  auto& body = crate.add_component<Rigidbody>();
  run(3.0);
  // The test needs a sleeping body, since that is the case where physics might have no new
  // position to write back.
  ASSERT_TRUE(physics().physics().is_sleeping(body.handle())) << "the crate never settled";
  const glm::vec3 rest = crate.position();
  // Only kinematic bodies follow their objects; even an asleep one is put back.
  crate.set_position(rest + glm::vec3(3, 0, 0));
  run(0.1);
  EXPECT_NEAR(glm::distance(crate.position(), rest), 0.0f, 1e-4f);
}

TEST_F(Bodies, AThrownBoxLandsOnTheFloorAndComesToRest) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = box("Crate", {0, 1.5f, 0}, glm::vec3(0.5f));
  auto& body = crate.add_component<Rigidbody>();
  body.set_velocity({2, 2, 0});
  run(4.0);
  EXPECT_NEAR(crate.position().y, 0.25f, 0.05f);
  // Shows that the sideways part of the throw took effect and the crate did not simply drop where
  // it started.
  EXPECT_GT(crate.position().x, 0.5f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST_F(Bodies, SphereOverlapCountsCollidersWithinItsRadius) {
  // The offsets put the near faces at 1.9 and 2.1 on either side of the radius 2. The centre of
  // "Near", at 2.4, is outside, so overlap must be judged by the shape and not by its centre.
  box("Near", {1.9f + 0.5f, 0, 0});
  box("Far", {-(2.1f + 0.5f), 0, 0});
  const auto found = physics().overlap_sphere({0, 0, 0}, 2.0f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "Near");
}

TEST_F(Bodies, ATapThroughTheCameraHitsWhatTheCameraShowsThere) {
  GameObject& eye = world.create_object("Eye");
  eye.set_position({0, 1.6f, 0});
  auto& camera = eye.add_component<Camera>();
  GameObject& item = box("Item", {0.8f, 1.0f, 4.0f}, glm::vec3(0.2f));
  // The item is projected to a pixel and that pixel turned back into a ray, so the two conversions
  // must be inverses. The box is only 0.2 wide at 4 units away, which leaves little room for
  // error.
  const ScreenPoint shown = camera.world_to_screen_point(item.position());
  ASSERT_TRUE(shown.in_front());
  const Ray ray = camera.screen_point_to_ray(shown.pixel);
  auto hit = physics().raycast(ray.origin, ray.direction);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, item.ref());
}

// The window draws through the player's field of view: taps and labels must use the same lens,
// or a tap on the drawn item misses and a label sits beside its shelf.
TEST_F(Bodies, ATapHitsWhatThePlayersFieldOfViewShows) {
  GameObject& eye = world.create_object("Eye");
  eye.set_position({0, 1.6f, 0});
  auto& camera = eye.add_component<Camera>();
  GameObject& item = box("Item", {1.2f, 1.0f, 4.0f}, glm::vec3(0.2f));
  // Taken before any player field of view is set, as the reference for the camera's own lens. The
  // item stands off to the side because a point on the view axis would keep its pixel whatever the
  // lens.
  const float own_x = camera.world_to_screen_point(item.position()).pixel.x;
  for (const float fov : {40.0f, 91.0f, 100.0f}) {
    SCOPED_TRACE(fov);
    Screen::of(world).player_field_of_view = fov;
    const ScreenPoint shown = camera.world_to_screen_point(item.position());
    ASSERT_TRUE(shown.in_front());
    EXPECT_NE(shown.pixel.x, own_x) << "the label is placed through the camera's own lens";
    const Ray ray = camera.screen_point_to_ray(shown.pixel);
    auto hit = physics().raycast(ray.origin, ray.direction);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, item.ref());
  }
  // Zero means no override: the projection must return to exactly the reference value.
  Screen::of(world).player_field_of_view = 0.0f;
  EXPECT_EQ(camera.world_to_screen_point(item.position()).pixel.x, own_x);
}

}  // namespace
}  // namespace sk
