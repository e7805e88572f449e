// Ray casts: the view ray, the tap ray and the clipping check before a drop.
#include <algorithm>
#include <ostream>

#include "common/case_names.h"
#include "physics_fixture.h"
#include "platform/physics/physics_world.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

// The eye is at z = 0 and looks along +z, so along this ray a hit's z coordinate equals its
// distance.
constexpr glm::vec3 kEye{0, 1, 0};
constexpr glm::vec3 kForward{0, 0, 1};

using RaycastTest = PhysicsTest;

struct ReachCase {
  const char* name;
  float box_face;  // distance from the eye to the box's near face
  float range;
  LayerMask mask;
  int layer;
  bool hit;
};
// Lets GoogleTest name the case in a failure message instead of dumping its bytes.
void PrintTo(const ReachCase& c, std::ostream* out) {
  *out << c.name;
}

class RayReachTest : public PhysicsTest, public ::testing::WithParamInterface<ReachCase> {};

// The box centre is set half a unit beyond the wanted face, so a face at 4.5 means a centre at
// 5.0. The expected normal has z = -1 because the near face looks back at the eye.
TEST_P(RayReachTest, HitsOnlyWithinRangeAndMask) {
  const ReachCase& c = GetParam();
  add_static_box(kEye + kForward * (c.box_face + 0.5f), glm::vec3(0.5f), 7, c.layer);

  const std::optional<RaycastHit> hit = world.raycast(kEye, kForward, c.range, c.mask);

  // A fatal check, since the lines below dereference the hit when one is expected.
  ASSERT_EQ(hit.has_value(), c.hit);
  if (c.hit) {
    EXPECT_EQ(hit->collider_user, 7u);
    EXPECT_NEAR(hit->distance, c.box_face, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.box_face, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayReachTest,
    ::testing::Values(
        ReachCase{"box_at_4_5_within_5", 4.5f, 5, kDefaultRaycastMask, 0, true},
        ReachCase{"box_at_5_5_beyond_5", 5.5f, 5, kDefaultRaycastMask, 0, false},
        ReachCase{"unlimited_reaches_far", 250.0f, kInfiniteDistance, kDefaultRaycastMask, 0, true},
        ReachCase{"ignore_ray_layer_skipped_by_default", 1.0f, 5, kDefaultRaycastMask,
                  kIgnoreRayLayer, false},
        ReachCase{"ignore_ray_layer_hit_when_asked", 1.0f, 5, layer_bit(kIgnoreRayLayer),
                  kIgnoreRayLayer, true},
        ReachCase{"mask_without_its_layer", 1.0f, 5, kAllLayers & ~layer_bit(9), 9, false},
        ReachCase{"mask_with_only_its_layer", 1.0f, 5, layer_bit(9), 9, true}),
    CaseName{});

TEST_F(RaycastTest, WhatWasMovedIsFoundAtItsNewPlaceBeforeAnyStep) {
  // Each thing starts beside the ray and is moved into it, 4 ahead, with no step between the
  // move and the look; it is looked for by a ray and by a sphere.
  struct Case {
    const char* what;
    bool trigger;
    bool on_body;
    bool solid_on_body;
  };
  const Case cases[] = {{"a static box", false, false, false},
                        {"a kinematic body's box", false, true, true},
                        {"a trigger on a body of triggers only", true, true, false}};
  const glm::vec3 aside = kEye + glm::vec3(6, 0, 4);
  const glm::vec3 ahead = kEye + kForward * 4.5f;
  for (const Case& c : cases) {
    PhysicsWorld fresh;
    // Each case replaces the fixture's world, because a box left at the target by the previous
    // case would be found there as well.
    world = std::move(fresh);
    // The ray and the spheres below use the global trigger setting, so the trigger case depends on
    // this being on.
    world.set_queries_hit_triggers(true);
    BodyHandle body;
    ColliderHandle collider;
    if (c.on_body) {
      body = add_body(aside, /*kinematic=*/true);
      collider = attach_box(body, aside, glm::vec3(0.5f), 5, c.trigger && !c.solid_on_body);
    } else {
      collider = add_static_box(aside, glm::vec3(0.5f), 5);
    }
    // A second of steps lets the world take in the old place first, so the queries afterwards
    // would reveal a position kept from before the move.
    run_seconds(1);
    if (c.on_body)
      world.set_body_pose(body, Pose{ahead});
    else
      world.set_collider_pose(collider, Pose{ahead});
    const std::optional<RaycastHit> hit = world.raycast(kEye, kForward, 10.0f);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider, collider) << c.what;
    // The centre is 4.5 ahead and the half extent 0.5, which puts the near face at 4.0.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f) << c.what;
    EXPECT_EQ(world.overlap_sphere(ahead, 0.1f), std::vector<ColliderHandle>{collider}) << c.what;
    // The old place must be empty too; finding the box at the new place alone would not show that
    // it had left.
    EXPECT_TRUE(world.overlap_sphere(aside, 0.1f).empty()) << c.what;
  }
}

// The nearest box is created second of three, so neither the first nor the last one made is the
// right answer.
TEST_F(RaycastTest, NearestOfSeveralIsReturned) {
  add_static_box(kEye + kForward * 8.0f, glm::vec3(0.5f), 2);
  add_static_box(kEye + kForward * 3.0f, glm::vec3(0.5f), 1);
  add_static_box(kEye + kForward * 6.0f, glm::vec3(0.5f), 3);

  // Distance stays in world units whatever the direction's length: the nearest face is at 3.0 -
  // 0.5 = 2.5, not at a tenth of that.
  const std::optional<RaycastHit> hit = world.raycast(kEye, kForward * 10.0f);  // not unit length

  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider_user, 1u);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

TEST_F(RaycastTest, HitOnABodyNamesTheBodyAsOwner) {
  const BodyHandle crate = add_body(kEye + kForward * 3.0f, /*kinematic=*/true, 100);
  // Two colliders on the crate: the ray meets the second one first.
  attach_box(crate, kEye + kForward * 3.5f, glm::vec3(0.25f), 11);
  // The lid's near face is at 2.0 - 0.25 = 1.75, the other part's at 3.25, although the lid is
  // attached later.
  const ColliderHandle lid = attach_box(crate, kEye + kForward * 2.0f, glm::vec3(0.25f), 12);
  const ColliderHandle shelf = add_static_box(kEye + kForward * 6.0f, glm::vec3(0.5f), 13);

  const std::optional<RaycastHit> on_crate = world.raycast(kEye, kForward, 10);
  // Starts at z = 4.5, beyond the crate's last face at 3.75, so the shelf is the first thing
  // ahead.
  const std::optional<RaycastHit> on_shelf = world.raycast(kEye + glm::vec3(0, 0, 4.5f), kForward);

  ASSERT_TRUE(on_crate.has_value());
  EXPECT_EQ(on_crate->collider, lid);
  EXPECT_EQ(on_crate->body, crate);
  EXPECT_EQ(on_crate->collider_user, 12u);
  // The owner's number comes from the body when there is one. For the shelf, which has none, it
  // falls back to the collider's own 13 and the body handle is null.
  EXPECT_EQ(on_crate->owner_user, 100u);
  EXPECT_NEAR(on_crate->distance, 1.75f, 1e-3f);
  ASSERT_TRUE(on_shelf.has_value());
  EXPECT_EQ(on_shelf->collider, shelf);
  EXPECT_TRUE(on_shelf->body.is_null());
  EXPECT_EQ(on_shelf->owner_user, 13u);
}

// The nearer part is on the layer the default mask skips. The ray must pass through it and still
// report the other part, so a body is neither accepted nor rejected as a whole.
TEST_F(RaycastTest, MaskIsCheckedForEachColliderOfABody) {
  const BodyHandle crate = add_body(kEye + kForward * 3.0f, /*kinematic=*/true);
  ColliderDef near_part = default_collider_def();
  near_part.shape = box_shape(glm::vec3(0.25f));
  near_part.pose.position = kEye + kForward * 2.0f;
  near_part.layer = kIgnoreRayLayer;
  near_part.body = crate;
  world.create_collider(near_part);
  const ColliderHandle far_part = attach_box(crate, kEye + kForward * 4.0f, glm::vec3(0.25f));

  const std::optional<RaycastHit> hit = world.raycast(kEye, kForward, 10);

  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, far_part);
}

TEST_F(RaycastTest, AllHitsReportsEachColliderOnceWithinRange) {
  // Centres at 2, 4, 6 and 8 give near faces at 1.5, 3.5, 5.5 and 7.5, so a range of 7 takes in
  // three of the four.
  for (int i = 1; i <= 4; ++i) {
    add_static_box(kEye + kForward * (2.0f * static_cast<float>(i)), glm::vec3(0.5f),
                   static_cast<std::uint64_t>(i));
  }
  // This box spans 4.5 to 5.5 directly on the ray and is left out by its layer alone.
  add_static_box(kEye + kForward * 5.0f, glm::vec3(0.5f), 99, kIgnoreRayLayer);
  add_static_box(kEye + glm::vec3(3, 0, 4), glm::vec3(0.5f), 98);  // beside the ray

  std::vector<RaycastHit> hits = world.raycast_all(kEye, kForward, 7.0f);

  // Sorted here so the checks below do not depend on the order in which hits are reported.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider_user, 1u);
  EXPECT_EQ(hits[1].collider_user, 2u);
  EXPECT_EQ(hits[2].collider_user, 3u);
  EXPECT_NEAR(hits[2].distance, 5.5f, 1e-3f);

  // Into a list kept from an earlier cast: the same hits, nothing left of the old ones.
  std::vector<RaycastHit> kept = world.raycast_all(kEye, kForward);
  world.raycast_all(kEye, kForward, 7.0f, kDefaultRaycastMask, TriggerQuery::use_global, kept);
  EXPECT_EQ(kept.size(), 3u);
  // A zero direction is refused, and the refusal must clear the caller's list instead of leaving
  // the three hits from the cast before.
  world.raycast_all(kEye, glm::vec3(0.0f), 7.0f, kDefaultRaycastMask, TriggerQuery::use_global,
                    kept);
  EXPECT_TRUE(kept.empty());
}

// The trigger's face is at 1.5 and the solid box's at 4.5, so the number returned tells whether
// the trigger counted.
TEST_F(RaycastTest, TriggersFollowTheGlobalSettingUnlessTold) {
  add_trigger_box(kEye + kForward * 2.0f, glm::vec3(0.5f), 1);
  add_static_box(kEye + kForward * 5.0f, glm::vec3(0.5f), 2);
  auto first_user = [&](TriggerQuery triggers) {
    std::optional<RaycastHit> hit =
        world.raycast(kEye, kForward, 10, kDefaultRaycastMask, triggers);
    // Zero stands for no hit, which cannot be mistaken for a collider because the two here carry 1
    // and 2.
    return hit ? hit->collider_user : 0u;
  };

  EXPECT_EQ(first_user(TriggerQuery::use_global), 1u);
  EXPECT_EQ(first_user(TriggerQuery::ignore), 2u);
  // Turning the global setting off changes use_global alone; an explicit collide still finds the
  // trigger.
  world.set_queries_hit_triggers(false);
  EXPECT_EQ(first_user(TriggerQuery::use_global), 2u);
  EXPECT_EQ(first_user(TriggerQuery::collide), 1u);
}

// A caller that looks past zones (the chase camera) tells them from walls by the hit.
TEST_F(RaycastTest, AHitSaysWhetherItsColliderIsATrigger) {
  add_trigger_box(kEye + kForward * 2.0f, glm::vec3(0.5f), 1);
  add_static_box(kEye + kForward * 5.0f, glm::vec3(0.5f), 2);
  const std::vector<RaycastHit> hits = world.raycast_all(kEye, kForward, 10);
  ASSERT_EQ(hits.size(), 2u);
  for (const RaycastHit& hit : hits) EXPECT_EQ(hit.trigger, hit.collider_user == 1u);
}

// The ray starts inside both a capsule and a ball and leaves through their surfaces on its way to
// the box. Neither the start nor the exit may count as a hit, or the player would keep hitting
// themselves.
TEST_F(RaycastTest, ColliderAroundTheOriginIsNotHit) {
  // The player's own capsule surrounds the camera.
  ColliderDef player = default_collider_def();
  player.shape = capsule_shape(0.4f, 1.8f);
  player.pose.position = kEye;
  world.create_collider(player);
  ColliderDef ball = default_collider_def();
  ball.shape = sphere_shape(1.0f);
  ball.pose.position = kEye + glm::vec3(0, 0.2f, 0);
  world.create_collider(ball);
  add_static_box(kEye + kForward * 3.0f, glm::vec3(0.5f), 5);

  const std::optional<RaycastHit> hit = world.raycast(kEye, kForward, 10);

  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider_user, 5u);
}

// The capsule's total height is 2.0 and its radius 0.4, so the upper cap's sphere is centred at
// 0.6 and the eye at 0.7 lies within that cap. Rays of length 1 go far enough to cross the surface
// in every direction tried.
TEST_F(RaycastTest, ShapesAroundTheOriginAreNotHitInAnyDirection) {
  // The eye inside the player's capsule, off its centre, looking every way around.
  ColliderDef player = default_collider_def();
  player.shape = capsule_shape(0.4f, 2.0f);
  world.create_collider(player);
  ColliderDef crate = default_collider_def();
  crate.shape = box_shape(glm::vec3(0.5f));
  // The crate is far beyond the range of 1, so it must not be reported either.
  crate.pose.position = {0, 0, 20};
  world.create_collider(crate);
  const glm::vec3 eye{0, 0.7f, 0};
  // Steps of 10 degrees make a full turn twice, once level and once upright, for 72 rays.
  for (int i = 0; i < 36; ++i) {
    const float a = glm::radians(10.0f * static_cast<float>(i));
    for (const glm::vec3 dir :
         {glm::vec3(std::sin(a), 0, std::cos(a)), glm::vec3(0, std::cos(a), std::sin(a))}) {
      const auto hit = world.raycast(eye, dir, 1.0f);
      EXPECT_FALSE(hit.has_value()) << "direction " << dir.x << ", " << dir.y << ", " << dir.z;
    }
  }
}

// The three shapes stand at x = 0, 3 and 6, far enough apart that each ray can meet just its own.
TEST_F(RaycastTest, ShapesAreHitAtTheirTrueSurface) {
  ColliderDef ball = default_collider_def();
  ball.shape = sphere_shape(0.5f);
  ball.pose.position = {0, 1, 4};
  world.create_collider(ball);
  ColliderDef pillar = default_collider_def();
  pillar.shape = capsule_shape(0.5f, 3.0f);
  pillar.pose.position = {3, 0, 4};
  world.create_collider(pillar);
  ColliderDef offset = default_collider_def();
  offset.shape = box_shape(glm::vec3(0.5f));
  offset.pose.position = {6, 1, 0};
  // The shape's centre is added to the pose, so the box lies around z = 4 though its pose is at z
  // = 0, and its face is at 3.5.
  offset.centre = {0, 0, 4};
  world.create_collider(offset);

  const std::optional<RaycastHit> on_ball = world.raycast({0, 1, 0}, kForward);
  const std::optional<RaycastHit> on_pillar = world.raycast({3, 0.5f, 0}, kForward);
  // At height 1.4 the ray is 0.4 above the cap sphere's centre. The half width there is sqrt(0.25
  // - 0.16) = 0.3, so the hit is at 4 - 0.3 = 3.7; a cylinder or bounding box would give 3.5.
  const std::optional<RaycastHit> on_cap = world.raycast({3, 1.4f, 0}, kForward);
  const std::optional<RaycastHit> on_offset = world.raycast({6, 1, 0}, kForward);

  ASSERT_TRUE(on_ball && on_pillar && on_cap && on_offset);
  EXPECT_NEAR(on_ball->distance, 3.5f, 1e-3f);
  EXPECT_NEAR(on_pillar->distance, 3.5f, 1e-3f);
  // The top cap's sphere sits at height 1, so at 1.4 the surface is 0.3 nearer the axis.
  EXPECT_NEAR(on_cap->distance, 3.7f, 1e-3f);
  EXPECT_NEAR(on_offset->distance, 3.5f, 1e-3f);
}

// A box is its given size to the corner: a slanting look that meets a face a few millimetres
// from its edge hits there (Bullet rounds the edges by the margin), square to the face.
TEST_F(RaycastTest, BoxesAreHitUpToTheirEdgesSquareToTheFace) {
  add_static_box({0, 0.65f, 4}, glm::vec3(0.5f, 0.15f, 0.5f), 1);
  add_static_box({0, 0.65f, 8}, glm::vec3(0.5f, 0.15f, 0.5f), 2);
  // Down and forward, onto the near face 5 mm above its bottom edge.
  const glm::vec3 eye{0, 1.5f, 0};
  const glm::vec3 on_face{0, 0.505f, 3.5f};

  const std::optional<RaycastHit> hit = world.raycast(eye, on_face - eye, 20.0f);

  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider_user, 1u);
  EXPECT_NEAR(hit->distance, glm::distance(eye, on_face), 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
}

TEST_F(RaycastTest, ATurnedBodysPartIsHitWhereItStands) {
  const BodyHandle crate = add_body({0, 1, 4}, /*kinematic=*/true, 100);
  ColliderDef part = default_collider_def();
  part.shape = box_shape(glm::vec3(0.5f));
  part.body = crate;
  part.pose.position = {0, 1, 4};
  // A quarter turn about the vertical, and the part set a metre aside in its own frame.
  part.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  part.centre = {0, 0, -1};
  part.user = 7;
  world.create_collider(part);

  const std::optional<RaycastHit> hit = world.raycast({-1, 1, 0}, kForward);

  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider_user, 7u);
  EXPECT_EQ(hit->owner_user, 100u);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
}

// The far box stays in place throughout, so each cast has something to hit and the dereferences
// below are valid. Disabling, enabling and destroying must all show in the next cast without a
// step.
TEST_F(RaycastTest, DisabledAndDestroyedCollidersAreNotHit) {
  const ColliderHandle near_box = add_static_box(kEye + kForward * 2.0f, glm::vec3(0.5f), 1);
  const ColliderHandle far_box = add_static_box(kEye + kForward * 4.0f, glm::vec3(0.5f), 2);

  world.set_collider_enabled(near_box, false);
  EXPECT_EQ(world.raycast(kEye, kForward)->collider, far_box);
  world.set_collider_enabled(near_box, true);
  EXPECT_EQ(world.raycast(kEye, kForward)->collider, near_box);
  world.destroy_collider(near_box);
  EXPECT_EQ(world.raycast(kEye, kForward)->collider, far_box);
}

TEST_F(RaycastTest, MovedThingsAreHitWhereTheyAreNow) {
  const ColliderHandle sign = add_static_box({10, 1, 3}, glm::vec3(0.5f), 1);
  const BodyHandle crate = add_body({-10, 1, 3}, /*kinematic=*/true);
  attach_box(crate, {-10, 1, 3}, glm::vec3(0.5f), 2);

  world.set_collider_pose(sign, Pose{{0, 1, 3}});
  EXPECT_EQ(world.raycast(kEye, kForward)->collider, sign);
  // The crate's face is now at 1.0, ahead of the sign's at 2.5, so the crate has to take over as
  // the nearest hit.
  world.set_body_pose(crate, Pose{{0, 1, 1.5f}});
  EXPECT_EQ(world.raycast(kEye, kForward)->collider_user, 2u);
}

TEST_F(RaycastTest, FallingBoxIsHitWhereTheStepLeftIt) {
  BodyDef def = default_body_def();
  def.pose.position = {0, 10, 3};
  def.linear_velocity = {0, -25, 0};
  // With gravity off the speed stays at 25, so the drop is exactly speed times step: the expected
  // 0.5 corresponds to a step of 0.02 seconds.
  def.use_gravity = false;
  const BodyHandle box = world.create_body(def);
  attach_box(box, def.pose.position, glm::vec3(0.25f), 4);

  world.step(world.fixed_step());

  ASSERT_NEAR(world.body_pose(box)->position.y, 9.5f, 1e-3f);
  // After the step the box covers 9.25 to 9.75, so a ray at 9.3 meets it. Before the step its
  // underside was at 9.75 and the same ray would have missed.
  const std::optional<RaycastHit> hit = world.raycast({0, 9.3f, 0}, kForward, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider_user, 4u);
}

// The box stands straight ahead, so a cast that was let through with a usable direction would find
// it.
TEST_F(RaycastTest, BadRaysAreRefusedWithAMessage) {
  add_static_box(kEye + kForward * 2.0f, glm::vec3(0.5f));
  LogCapture log;

  EXPECT_FALSE(world.raycast(kEye, glm::vec3(0)).has_value());
  EXPECT_FALSE(world.raycast(kEye, glm::vec3(NAN, 0, 1)).has_value());
  EXPECT_TRUE(world.raycast_all(kEye, kForward, -1.0f).empty());
  EXPECT_FALSE(world.raycast(kEye, kForward, 0.0f).has_value());

  // Four calls, three messages: a range of zero finds nothing but counts as a valid cast, unlike a
  // negative range or a bad direction.
  EXPECT_EQ(log.count("ray cast refused"), 3);
  EXPECT_TRUE(log.contains("direction is zero"));
}

}  // namespace
}  // namespace sk::test
