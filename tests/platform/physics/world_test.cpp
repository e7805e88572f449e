// The world itself: fixed steps, handles that outlive what they named, refused input.
#include <cmath>
#include <ostream>
#include <vector>

#include "common/case_names.h"
#include "physics_fixture.h"
#include "platform/physics/physics_world.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

using WorldTest = PhysicsTest;

// The two lists run in parallel, with one entry in `steps` for each entry in `frames`. They are
// compared as whole vectors, so a case whose lists differ in length fails even when the steps it
// names are right.
struct StepCase {
  const char* name;
  std::vector<float> frames;
  std::vector<int> steps;  // run by each frame
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of `StepCase`.
// A failure then prints the case's name.
void PrintTo(const StepCase& c, std::ostream* out) {
  *out << c.name;
}

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

// One world takes the whole list, so time left over from one frame counts towards the next. With a
// step of 0.02, two frames of 0.01 run 0 steps and then 1.
TEST_P(FixedStepTest, WholeStepsRunAsFrameTimeAddsUp) {
  PhysicsWorld world;
  std::vector<int> ran;
  for (float frame : GetParam().frames) ran.push_back(world.step(frame));
  EXPECT_EQ(ran, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepTest,
    ::testing::Values(StepCase{"one_step_exactly", {0.02f}, {1}},
                      StepCase{"two_halves", {0.01f, 0.01f}, {0, 1}},
                      StepCase{"sixty_hertz_frames",
                               {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f},
                               {0, 1, 1, 1, 1, 1}},
                      StepCase{"long_frame", {0.1f}, {5}}, StepCase{"nothing", {0.0f}, {0}},
                      StepCase{"stall_is_capped_then_forgotten", {5.0f, 0.02f}, {10, 1}}),
    CaseName{});

TEST(PhysicsWorldDefTest, DefaultsAndBadValues) {
  EXPECT_FLOAT_EQ(PhysicsWorld().fixed_step(), 0.02f);
  EXPECT_TRUE(PhysicsWorld().queries_hit_triggers());

  // A frame of 0.1 holds ten steps of 0.01, so the answer of 3 can only come from the cap set
  // here.
  PhysicsWorldDef fast = default_physics_world_def();
  fast.fixed_step = 0.01f;
  fast.max_steps_per_call = 3;
  PhysicsWorld quick(fast);
  EXPECT_EQ(quick.step(0.1f), 3);

  // The capture starts before the bad world is built, because its constructor already logs. The
  // count of four at the end matches two bad fields and two bad frame times.
  LogCapture log;
  PhysicsWorldDef bad = default_physics_world_def();
  bad.fixed_step = -1.0f;
  bad.max_steps_per_call = 0;
  PhysicsWorld fallback(bad);
  EXPECT_FLOAT_EQ(fallback.fixed_step(), 0.02f);
  // One second is 50 steps of the default 0.02, so 10 shows that the cap of 0 was replaced by the
  // default as well.
  EXPECT_EQ(fallback.step(1.0f), 10);
  EXPECT_EQ(fallback.step(-0.5f), 0);
  EXPECT_EQ(fallback.step(NAN), 0);
  EXPECT_EQ(log.count("refused"), 4);
}

// Two kinds of dead handle go through the same calls: one whose slot now belongs to something
// else, and a default one that never named anything. Queries must answer false, null or empty, and
// changes must return false.
TEST_F(WorldTest, StaleAndNullHandlesAreRejectedEverywhere) {
  const BodyHandle body = add_body({0, 1, 0});
  const ColliderHandle collider = attach_box(body, {0, 1, 0}, glm::vec3(0.5f));
  const ColliderHandle other = add_static_box({5, 0, 0}, glm::vec3(0.5f));
  ASSERT_TRUE(world.destroy_collider(collider));
  ASSERT_TRUE(world.destroy_body(body));
  // A new collider takes the freed slot; the old handle must not reach it.
  const ColliderHandle reuser = add_static_box({0, 1, 0}, glm::vec3(0.5f));
  const BodyHandle body_reuser = add_body({0, 1, 0});
  // These two must hold for the rest to mean anything. If the newcomers sat in other slots, the
  // old handles would point at free slots and the checks would not show that reuse is noticed.
  ASSERT_EQ(reuser.index, collider.index);
  ASSERT_EQ(body_reuser.index, body.index);

  for (ColliderHandle stale : {collider, ColliderHandle{}}) {
    SCOPED_TRACE(stale.index);
    EXPECT_FALSE(world.is_valid(stale));
    EXPECT_FALSE(world.destroy_collider(stale));
    EXPECT_FALSE(world.set_collider_enabled(stale, false));
    EXPECT_FALSE(world.is_collider_enabled(stale));
    EXPECT_FALSE(world.set_collider_pose(stale, Pose{}));
    EXPECT_FALSE(world.collider_pose(stale).has_value());
    EXPECT_FALSE(world.set_collider_layer(stale, 3));
    // The body passed here is alive, so the refusal can only be due to the collider handle. The
    // opposite mix, a live collider with a dead body, comes after the loops.
    EXPECT_FALSE(world.set_collider_body(stale, body_reuser));
    EXPECT_TRUE(world.collider_body(stale).is_null());
    // The dead handle is tried in both positions, since each argument needs its own check.
    EXPECT_FALSE(world.ignore_collision(stale, other));
    EXPECT_FALSE(world.ignore_collision(other, stale));
  }
  for (BodyHandle stale : {body, BodyHandle{}}) {
    SCOPED_TRACE(stale.index);
    EXPECT_FALSE(world.is_valid(stale));
    EXPECT_FALSE(world.destroy_body(stale));
    EXPECT_FALSE(world.set_body_enabled(stale, false));
    EXPECT_FALSE(world.set_body_pose(stale, Pose{}));
    EXPECT_FALSE(world.body_pose(stale).has_value());
    EXPECT_FALSE(world.set_kinematic(stale, true));
    EXPECT_FALSE(world.is_kinematic(stale));
    EXPECT_FALSE(world.linear_velocity(stale).has_value());
    EXPECT_FALSE(world.set_linear_velocity(stale, {1, 0, 0}));
    EXPECT_FALSE(world.add_force(stale, {1, 0, 0}));
    EXPECT_FALSE(world.add_velocity_change(stale, {1, 0, 0}));
    EXPECT_FALSE(world.is_sleeping(stale));
  }
  // Refusing the dead body must also leave `other` as it was, without a body, which the last line
  // of the test confirms.
  EXPECT_FALSE(world.set_collider_body(other, body));
  // The loops tried to destroy and disable through the old handles. The new owners of those slots
  // must still be there, and the collider still enabled.
  EXPECT_TRUE(world.is_valid(reuser));
  EXPECT_TRUE(world.is_collider_enabled(reuser));
  EXPECT_TRUE(world.is_valid(body_reuser));
  EXPECT_TRUE(world.collider_body(other).is_null());
}

TEST_F(WorldTest, ColliderOnAStaleBodyIsRefused) {
  const BodyHandle body = add_body({0, 1, 0});
  world.destroy_body(body);
  // Capturing begins after the body is destroyed, so the message can only come from the attempt to
  // attach the box.
  LogCapture log;

  EXPECT_TRUE(attach_box(body, {0, 1, 0}, glm::vec3(0.5f)).is_null());
  EXPECT_TRUE(log.contains("its body does not exist"));
}

// `spoil` is a plain function pointer, so the lambdas given for it cannot capture. Each one breaks
// a single thing in a default definition, which ties the expected message to that one fault.
struct BadColliderCase {
  const char* name;
  void (*spoil)(ColliderDef&);
  const char* message;
};
void PrintTo(const BadColliderCase& c, std::ostream* out) {
  *out << c.name;
}

// `PhysicsTest` already brings in gtest's `Test` base, so only the parameter interface is added.
// `TestWithParam` would bring in a second `Test`.
class BadColliderTest : public PhysicsTest,
                        public ::testing::WithParamInterface<BadColliderCase> {};

TEST_P(BadColliderTest, IsRefusedWithWhatIsWrong) {
  ColliderDef def = default_collider_def();
  GetParam().spoil(def);
  LogCapture log;

  EXPECT_TRUE(world.create_collider(def).is_null());

  // On failure this prints the first line that was logged, and the check for an empty log keeps
  // `lines()[0]` within bounds.
  EXPECT_TRUE(log.contains(GetParam().message)) << (log.lines().empty() ? "" : log.lines()[0]);
  // A refused collider must leave nothing behind that a query could find.
  EXPECT_TRUE(world.overlap_sphere({0, 0, 0}, 5).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadColliderTest,
    ::testing::Values(
        BadColliderCase{"flat_box",
                        [](ColliderDef& d) {
                          d.shape = box_shape({1, 0, 1});
                        },
                        "box half extents must be positive"},
        BadColliderCase{"negative_sphere", [](ColliderDef& d) { d.shape = sphere_shape(-1); },
                        "sphere radius must be positive"},
        BadColliderCase{"capsule_without_radius",
                        [](ColliderDef& d) { d.shape = capsule_shape(0, 2); },
                        "capsule radius must be positive"},
        BadColliderCase{"capsule_of_negative_height",
                        [](ColliderDef& d) { d.shape = capsule_shape(0.5f, -2); },
                        "capsule height must not be negative"},
        BadColliderCase{"layer_40", [](ColliderDef& d) { d.layer = 40; },
                        "layer must be 0 to 31 (got 40)"},
        BadColliderCase{"nan_position", [](ColliderDef& d) { d.pose.position.x = NAN; },
                        "pose position is not finite"},
        BadColliderCase{"zero_rotation",
                        [](ColliderDef& d) { d.pose.rotation = glm::quat(0, 0, 0, 0); },
                        "pose rotation is zero"},
        BadColliderCase{"infinite_centre", [](ColliderDef& d) { d.centre.y = INFINITY; },
                        "centre is not finite"}),
    CaseName{});

// Six calls are refused, two of them creations and four of them changes, and each must log exactly
// once. The later checks read back the state that the changes aimed at.
TEST_F(WorldTest, BadBodiesAndBadChangesAreRefusedAndChangeNothing) {
  LogCapture log;
  BodyDef weightless = default_body_def();
  weightless.mass = 0;
  EXPECT_TRUE(world.create_body(weightless).is_null());
  BodyDef sticky = default_body_def();
  sticky.linear_damping = 2;
  EXPECT_TRUE(world.create_body(sticky).is_null());

  const BodyHandle body = add_body({0, 1, 0});
  const ColliderHandle crate = attach_box(body, {0, 1, 0}, glm::vec3(0.5f));
  EXPECT_FALSE(world.set_collider_layer(crate, -1));
  EXPECT_FALSE(world.set_body_pose(body, Pose{{0, NAN, 0}}));
  EXPECT_FALSE(world.add_force(body, {INFINITY, 0, 0}));
  // No result is checked here, so the refusal shows only in the log count and in the matrix
  // afterwards. Layer 32 is one past the last valid layer, 31.
  world.set_layers_collide(0, 32, false);

  EXPECT_EQ(log.count("refused"), 6);
  EXPECT_TRUE(log.contains("mass must be positive (got 0)"));
  EXPECT_TRUE(log.contains("linear damping must be 0 to 1 (got 2)"));
  EXPECT_EQ(world.body_pose(body)->position, glm::vec3(0, 1, 0));
  // The ray runs down from y = 3 and meets the crate's top at y = 1.5. It asks for layer 0 alone,
  // so a hit also proves that the refused layer of -1 did not move the crate.
  EXPECT_EQ(world.raycast({0, 3, 0}, {0, -1, 0}, 5, layer_bit(0))->collider, crate);
  EXPECT_TRUE(world.layers_collide(0, 31));
}

TEST_F(WorldTest, LayerMatrixIsSymmetric) {
  // The pair is cut as 3 and 7 and restored as 7 and 3, so both orders must reach the same entry.
  world.set_layers_collide(3, 7, false);

  EXPECT_FALSE(world.layers_collide(3, 7));
  EXPECT_FALSE(world.layers_collide(7, 3));
  EXPECT_TRUE(world.layers_collide(3, 3));
  world.set_layers_collide(7, 3, true);
  EXPECT_TRUE(world.layers_collide(3, 7));
}

TEST_F(WorldTest, LayerCutAfterTheFactLetsABoxFallThrough) {
  add_floor();
  // The box is built by hand because its collider has to be on layer 6, apart from the floor, for
  // the cut between layers 0 and 6 to part them.
  BodyDef def = default_body_def();
  def.pose.position = {0, 0.25f, 0};
  const BodyHandle box = world.create_body(def);
  ColliderDef part = default_collider_def();
  part.shape = box_shape(glm::vec3(0.25f));
  part.pose.position = def.pose.position;
  part.layer = 6;
  part.body = box;
  world.create_collider(part);
  run_seconds(3);
  // The box has to be asleep first. Otherwise the test would not show that a change to the layer
  // matrix reaches a body at rest, which would hang at its old height if it slept on.
  ASSERT_TRUE(world.is_sleeping(box));

  world.set_layers_collide(0, 6, false);
  run_seconds(1);

  EXPECT_LT(position_of(box).y, -1.0f);
}

}  // namespace
}  // namespace sk::test
