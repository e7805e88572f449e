// Rigid bodies: boxes thrown, carried, dropped and driven.
#include <glm/geometric.hpp>

#include "physics_fixture.h"
#include "platform/physics/physics_world.h"

namespace sk::test {
namespace {

// Half sizes, so the box is 0.5 wide and rests with its centre at y = 0.25 on a floor whose top is
// at 0.
constexpr glm::vec3 kHalfBox{0.25f, 0.25f, 0.25f};

// Adds a floor to the physics fixture, and a helper for the box that most tests drop, push or
// hold.
class BodyTest : public PhysicsTest {
 protected:
  BodyHandle add_box_body(glm::vec3 at, float mass = 1.0f, bool gravity = true) {
    BodyDef def = default_body_def();
    def.pose.position = at;
    def.mass = mass;
    def.use_gravity = gravity;
    const BodyHandle body = world.create_body(def);
    // The collider is placed in world coordinates, so passing the body's own position centres the
    // box on it. The body has to be created first, as the collider needs its handle.
    attach_box(body, at, kHalfBox);
    return body;
  }

  // Initialised after the PhysicsTest base, so the floor is in the world before a test body runs.
  // The handle is kept for tests that ignore or disable it.
  ColliderHandle floor = add_floor();
};

TEST_F(BodyTest, ThrownBoxLandsOnTheFloorAndComesToRest) {
  BodyDef def = default_body_def();
  def.pose.position = {0, 1.5f, 0};
  def.linear_velocity = {3, 2, 0};
  const BodyHandle box = world.create_body(def);
  attach_box(box, def.pose.position, kHalfBox);

  run_seconds(0.1f);
  EXPECT_GT(position_of(box).y, 1.5f);  // still rising
  run_seconds(6);

  const glm::vec3 rest = position_of(box);
  EXPECT_GT(rest.x, 1.0f);
  EXPECT_NEAR(rest.y, 0.25f, 0.02f);
  EXPECT_LT(glm::length(*world.linear_velocity(box)), 0.01f);
  EXPECT_TRUE(world.is_sleeping(box));
}

TEST_F(BodyTest, ForceActsOverExactlyOneStep) {
  const BodyHandle box = add_box_body({0, 5, 0}, 2.0f, /*gravity=*/false);
  const glm::vec3 force{500, 0, 100};

  world.add_force(box, force);
  world.add_force(box, force);                           // forces before one step add up
  EXPECT_EQ(*world.linear_velocity(box), glm::vec3(0));  // nothing until the step
  world.step(world.fixed_step());
  const glm::vec3 after_one = *world.linear_velocity(box);
  world.step(world.fixed_step());
  const glm::vec3 after_two = *world.linear_velocity(box);

  // Two forces of 500 on a mass of 2 give 500 units/s^2 along x, times one fixed step. Gravity is
  // off, so nothing else adds to the velocity.
  const glm::vec3 expected = 2.0f * force / 2.0f * world.fixed_step();
  EXPECT_NEAR(after_one.x, expected.x, 1e-4f);
  EXPECT_NEAR(after_one.z, expected.z, 1e-4f);
  // A force kept after its step would add the same gain again here.
  EXPECT_NEAR(glm::length(after_two - after_one), 0.0f, 1e-4f);
}

TEST_F(BodyTest, ForceWaitsForAStepWhenAFrameRunsNone) {
  const BodyHandle box = add_box_body({0, 5, 0}, 1.0f, /*gravity=*/false);

  world.add_force(box, {50, 0, 0});
  // Half a step's time runs no step but is saved, so the second half completes one. The force has
  // to wait through the first call and then act once.
  EXPECT_EQ(world.step(world.fixed_step() * 0.5f), 0);
  EXPECT_EQ(world.step(world.fixed_step() * 0.5f), 1);

  EXPECT_NEAR(world.linear_velocity(box)->x, 50.0f * world.fixed_step(), 1e-4f);
}

TEST_F(BodyTest, VelocityChangeIgnoresMass) {
  const BodyHandle heavy = add_box_body({0, 5, 0}, 40.0f, /*gravity=*/false);

  world.set_linear_velocity(heavy, {1, 0, 0});
  world.add_velocity_change(heavy, {0, 0, 2});

  // Mass is 40, so treating the change as an impulse would add only 0.05 along z instead of 2.
  EXPECT_EQ(*world.linear_velocity(heavy), glm::vec3(1, 0, 2));
}

TEST_F(BodyTest, CarriedBoxIsKinematicUntilThrown) {
  const BodyHandle box = add_box_body({0, 0.25f, 0});
  run_seconds(0.5f);

  // Picked up: held in the air by the game, untouched by gravity and forces.
  world.set_kinematic(box, true);
  world.set_body_pose(box, Pose{{0, 1.5f, 1}});
  world.add_force(box, {0, 0, 500});
  run_seconds(1);
  EXPECT_NEAR(position_of(box).y, 1.5f, 1e-5f);
  EXPECT_TRUE(world.is_kinematic(box));

  // Thrown: dynamic again from rest, then pushed along.
  world.set_kinematic(box, false);
  EXPECT_EQ(*world.linear_velocity(box), glm::vec3(0));
  world.add_force(box, {0, 0, 500});
  world.step(world.fixed_step());
  // Exactly one force's worth: the 500 added while the box was kinematic must be gone, or this
  // would be twice as large.
  EXPECT_NEAR(world.linear_velocity(box)->z, 500.0f * world.fixed_step(), 1e-3f);
  run_seconds(3);
  EXPECT_GT(position_of(box).z, 3.0f);
  EXPECT_NEAR(position_of(box).y, 0.25f, 0.05f);
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOneAside) {
  const BodyHandle box = add_box_body({0, 0.25f, 0});
  const BodyHandle pusher = add_body({-2, 0.5f, 0}, /*kinematic=*/true);
  attach_box(pusher, {-2, 0.5f, 0}, {0.25f, 0.5f, 0.5f});
  run_seconds(3);
  // The box has to be asleep first, so that the pusher must wake it as well as move it.
  ASSERT_TRUE(world.is_sleeping(box));

  for (int i = 1; i <= 50; ++i) {
    world.set_body_pose(pusher, Pose{{-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0}});
    world.step(world.fixed_step());
  }

  // The pusher's centre ends at x = 0 and its face at 0.25, so a box of half width 0.25 has to be
  // near 0.5 or beyond. The limit of 0.4 leaves room for contact overlap.
  EXPECT_GT(position_of(box).x, 0.4f);
}

TEST_F(BodyTest, ABoxDroppedOnAKinematicBodyLeftAloneLandsOnIt) {
  // A counter the game placed and has not moved since.
  const BodyHandle counter = add_body({0, 0.5f, 0}, /*kinematic=*/true);
  attach_box(counter, {0, 0.5f, 0}, {1, 0.5f, 1});
  // Leaves the counter idle for a while before the drop, so that a body nobody has moved for a
  // long time still has to stop the box.
  run_seconds(5);
  const BodyHandle box = add_box_body({0, 2, 0});
  run_seconds(3);
  // The top of the counter is at y = 1, and the half height of 0.25 goes on top.
  EXPECT_NEAR(position_of(box).y, 1.25f, 0.05f);
  EXPECT_TRUE(world.is_sleeping(box));
  EXPECT_FALSE(world.is_sleeping(counter)) << "only dynamic bodies count as asleep";
}

TEST_F(BodyTest, TheBodiesAStepMovedAreListedOnceAndTheRestingOnesNot) {
  const BodyHandle resting = add_box_body({3, 0.25f, 0});
  run_seconds(3);
  ASSERT_TRUE(world.is_sleeping(resting));
  const BodyHandle falling = add_box_body({0, 3, 0});
  // A carried box is moved by the game, which knows where it put it: not listed.
  const BodyHandle carried = add_body({-3, 1, 0}, /*kinematic=*/true);
  world.set_body_pose(carried, Pose{{-3, 1.5f, 0}});

  // One call of three steps.
  EXPECT_EQ(world.step(3 * world.fixed_step()), 3);
  const std::span<const MovedBody> moved = world.bodies_moved_by_last_step();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].body, falling);
  EXPECT_EQ(world.step(0.0f), 0);
  // The list belongs to the latest call, so a call that runs no step leaves it empty instead of
  // keeping the earlier entry.
  EXPECT_TRUE(world.bodies_moved_by_last_step().empty());
}

TEST_F(BodyTest, IgnoredPairLetsTheBoxFallThroughTheFloor) {
  const BodyHandle box = add_body({0, 1, 0});
  const ColliderHandle part = attach_box(box, {0, 1, 0}, kHalfBox);

  world.ignore_collision(floor, part);
  run_seconds(1);

  EXPECT_LT(position_of(box).y, -1.0f);
}

TEST_F(BodyTest, EndedIgnoreCollidesAgainAtOnce) {
  const BodyHandle box = add_box_body({0, 0.25f, 0});
  // The helper returns just the body, so a ray from above fetches its collider. It meets the top
  // of the box at y = 0.5 before the floor.
  const ColliderHandle part = world.raycast({0, 2, 0}, {0, -1, 0})->collider;
  run_seconds(1);

  world.ignore_collision(floor, part);
  // Passing false for the same pair ends the ignore. No step runs in between, so the box has had
  // no time to sink.
  world.ignore_collision(floor, part, false);
  run_seconds(1);

  EXPECT_NEAR(position_of(box).y, 0.25f, 0.02f);
}

TEST_F(BodyTest, IgnoringOnePartOfABodyLeavesTheOthersColliding) {
  const BodyHandle cart = add_body({0, 2, 0});
  attach_box(cart, {0, 2, 0}, kHalfBox);
  // The lower part would stop the cart higher up if it still met the floor.
  const ColliderHandle hanging = attach_box(cart, {1, 1, 0}, kHalfBox);

  world.ignore_collision(floor, hanging);
  run_seconds(2);

  // The hanging part sits 1 unit lower than the cart's own box. If it met the floor it would hold
  // the cart near y = 1.25; ignored, it ends about 0.75 below the floor's top.
  EXPECT_NEAR(position_of(cart).y, 0.25f, 0.03f);
}

TEST_F(BodyTest, EachPartOfACompoundKeepsItsOwnLayer) {
  // Switches off contact between layers 0 and 5. The cart's first box stays on its default layer,
  // so it alone has to carry the cart.
  world.set_layers_collide(0, 5, false);
  const BodyHandle cart = add_body({0, 2, 0});
  attach_box(cart, {0, 2, 0}, kHalfBox);
  // A lower part on a layer the floor ignores hangs through it.
  ColliderDef hanging = default_collider_def();
  hanging.shape = box_shape(kHalfBox);
  // A world position like the one given to attach_box: the part hangs 1 to the side of the cart's
  // centre and 1 below it.
  hanging.pose.position = {1, 1, 0};
  hanging.layer = 5;
  hanging.body = cart;
  world.create_collider(hanging);

  run_seconds(2);

  EXPECT_NEAR(position_of(cart).y, 0.25f, 0.03f);
}

TEST_F(BodyTest, DisabledBodyHoldsStillAndComesBackWhereItWas) {
  const BodyHandle box = add_box_body({0, 3, 0});

  world.set_body_enabled(box, false);
  run_seconds(1);
  EXPECT_EQ(position_of(box), glm::vec3(0, 3, 0));
  // Disabling takes the body out of ray queries as well as out of the simulation.
  EXPECT_FALSE(world.raycast({0, 3, -2}, {0, 0, 1}).has_value());

  world.set_body_enabled(box, true);
  // The ray finds the box again before any step has run.
  EXPECT_TRUE(world.raycast({0, 3, -2}, {0, 0, 1}).has_value());
  run_seconds(2);
  EXPECT_NEAR(position_of(box).y, 0.25f, 0.02f);
}

TEST_F(BodyTest, RemovingTheFloorWakesWhatSleptOnIt) {
  const BodyHandle box = add_box_body({0, 0.25f, 0});
  run_seconds(3);
  ASSERT_TRUE(world.is_sleeping(box));

  // A sleeping body is not simulated, so unless losing its support wakes it, the box would stay
  // hanging at y = 0.25.
  world.set_collider_enabled(floor, false);
  run_seconds(0.5f);

  EXPECT_LT(position_of(box).y, -0.5f);
}

TEST_F(BodyTest, DestroyedBodyLeavesItsCollidersStaticWhereTheyStand) {
  const BodyHandle box = add_box_body({0, 3, 0});
  run_seconds(2);
  ColliderHandle part = world.raycast({0, 2, 0}, {0, -1, 0})->collider;
  ASSERT_EQ(world.collider_body(part), box);

  // Only the body goes. Its collider handle stays valid, reports a null body and keeps the place
  // where the box had landed.
  world.destroy_body(box);

  EXPECT_TRUE(world.is_valid(part));
  EXPECT_TRUE(world.collider_body(part).is_null());
  EXPECT_NEAR(world.collider_pose(part)->position.y, 0.25f, 0.02f);
  EXPECT_EQ(world.raycast({0, 2, 0}, {0, -1, 0})->collider, part);
}

TEST_F(BodyTest, ColliderMovesBetweenStaticAndABodyWhereItStands) {
  const ColliderHandle crate = add_static_box({0, 2, 0}, kHalfBox);
  run_seconds(0.5f);
  // Without a body the crate is static, so it stays in the air however long the world runs.
  EXPECT_EQ(world.collider_pose(crate)->position, glm::vec3(0, 2, 0));

  const BodyHandle body = add_body({0, 2, 0});
  // The body was created at the crate's own position, and the crate falls from there once it
  // belongs to it.
  world.set_collider_body(crate, body);
  run_seconds(2);
  EXPECT_NEAR(world.collider_pose(crate)->position.y, 0.25f, 0.02f);

  // An empty handle detaches the crate and makes it static again. Moving its former body to y = 9
  // then shows that the link is cut, since the crate stays on the floor.
  world.set_collider_body(crate, {});
  world.set_body_pose(body, Pose{{0, 9, 0}});
  EXPECT_NEAR(world.collider_pose(crate)->position.y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace sk::test
