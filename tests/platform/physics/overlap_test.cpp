// Sphere overlaps: a walker waiting while another figure stands near the bill line.
#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "common/case_names.h"
#include "physics_fixture.h"
#include "platform/physics/physics_world.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

// The centre lies away from the world origin, so a query that confused local offsets with world
// positions would not find the figures placed around it.
constexpr glm::vec3 kLine{10, 1, 10};
constexpr float kRadius = 2.0f;

using OverlapTest = PhysicsTest;

struct NearbyCase {
  const char* name;
  ColliderShape shape;
  glm::vec3 offset;  // from the sphere's centre
  glm::quat rotation;
  bool counted;
};
// GoogleTest finds this by argument lookup and prints a failing case by its name instead of as raw
// bytes.
void PrintTo(const NearbyCase& c, std::ostream* out) {
  *out << c.name;
}

class NearbyFigureTest : public PhysicsTest, public ::testing::WithParamInterface<NearbyCase> {};

// Places one figure in an empty world and compares the whole result, so a wrong handle, a
// duplicate or an extra entry fails as surely as a missing one.
TEST_P(NearbyFigureTest, OnlyShapesThatReallyReachTheSphereCount) {
  const NearbyCase& c = GetParam();
  ColliderDef def = default_collider_def();
  def.shape = c.shape;
  def.pose = Pose{kLine + c.offset, c.rotation};
  const ColliderHandle figure = world.create_collider(def);
  ASSERT_FALSE(figure.is_null());

  const std::vector<ColliderHandle> found = world.overlap_sphere(kLine, kRadius);

  if (c.counted) {
    EXPECT_EQ(found, std::vector<ColliderHandle>{figure});
  } else {
    EXPECT_TRUE(found.empty());
  }
}

// One component of a unit vector along (1, 1, 1), about 0.577. Scaled by 2.6 it puts each
// coordinate near 1.5, so a sphere of radius 0.5 has bounds starting at 1.0 per axis, while its
// surface is 2.6 - 0.5 = 2.1 from the centre.
const float kDiagonal = 1.0f / std::sqrt(3.0f);
const glm::quat kUpright{1, 0, 0, 0};
const glm::quat kTurned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, NearbyFigureTest,
    ::testing::Values(
        // Surface 1.9 away: inside radius 2.
        NearbyCase{"box_face_at_1_9", box_shape(glm::vec3(0.5f)), {2.4f, 0, 0}, kUpright, true},
        NearbyCase{"box_face_at_2_1", box_shape(glm::vec3(0.5f)), {2.6f, 0, 0}, kUpright, false},
        NearbyCase{"capsule_at_1_9", capsule_shape(0.3f, 1.8f), {0, 0, 2.2f}, kUpright, true},
        NearbyCase{"capsule_at_2_1", capsule_shape(0.3f, 1.8f), {0, 0, 2.4f}, kUpright, false},
        // Bounds overlap in the corner, the shapes do not.
        NearbyCase{"sphere_on_the_diagonal_at_2_1", sphere_shape(0.5f),
                   kDiagonal * 2.6f * glm::vec3(1), kUpright, false},
        NearbyCase{"sphere_on_the_diagonal_at_1_9", sphere_shape(0.5f),
                   kDiagonal * 2.4f * glm::vec3(1), kUpright, true},
        // Turned 45 degrees, its corner points at the centre: 2.6 - 0.707 = 1.89 away.
        NearbyCase{
            "turned_box_corner_at_1_9", box_shape(glm::vec3(0.5f)), {2.6f, 0, 0}, kTurned, true}),
    CaseName{});

// All three colliders sit one unit from the centre, well within reach, so layer, trigger setting
// and enabled state alone decide the results.
TEST_F(OverlapTest, MaskAndTriggersDecideWhatCounts) {
  const ColliderHandle customer = add_static_box(kLine + glm::vec3(1, 0, 0), glm::vec3(0.3f), 0, 9);
  const ColliderHandle shelf = add_static_box(kLine + glm::vec3(-1, 0, 0), glm::vec3(0.3f), 0, 0);
  ColliderDef zone = default_collider_def();
  zone.is_trigger = true;
  zone.layer = 9;
  zone.pose.position = kLine + glm::vec3(0, 0, 1);
  const ColliderHandle queue_zone = world.create_collider(zone);

  // Vector equality depends on order: the customer is expected before the zone, which is also the
  // order they were created in.
  EXPECT_EQ(world.overlap_sphere(kLine, kRadius, layer_bit(9)),
            (std::vector<ColliderHandle>{customer, queue_zone}));
  EXPECT_EQ(world.overlap_sphere(kLine, kRadius, layer_bit(9), TriggerQuery::ignore),
            std::vector<ColliderHandle>{customer});
  EXPECT_EQ(world.overlap_sphere(kLine, kRadius).size(), 3u);
  // A walker's kept list, still holding an earlier look, holds only this one after.
  std::vector<ColliderHandle> kept{shelf, shelf, queue_zone};
  world.overlap_sphere(kLine, kRadius, layer_bit(9), TriggerQuery::ignore, kept);
  EXPECT_EQ(kept, std::vector<ColliderHandle>{customer});
  world.set_collider_enabled(shelf, false);
  // The shelf was the one collider here on layer 0, so disabling it must empty this result without
  // a step in between.
  EXPECT_EQ(world.overlap_sphere(kLine, kRadius, layer_bit(0)).size(), 0u);
}

// The near part's closest face is at 1.5 - 0.25 = 1.25, the other's at 3.75. Being on the same
// body must not pull the far part in.
TEST_F(OverlapTest, EachColliderOfABodyCountsOnItsOwn) {
  const BodyHandle cart = add_body(kLine, /*kinematic=*/true, 50);
  const ColliderHandle near_part =
      attach_box(cart, kLine + glm::vec3(1.5f, 0, 0), glm::vec3(0.25f));
  attach_box(cart, kLine + glm::vec3(4, 0, 0), glm::vec3(0.25f));

  EXPECT_EQ(world.overlap_sphere(kLine, kRadius), std::vector<ColliderHandle>{near_part});
}

// The box covers the centre, so an empty result can come from the refusal and not from a lack of
// anything to find.
TEST_F(OverlapTest, BadSphereIsRefusedWithAMessage) {
  add_static_box(kLine, glm::vec3(0.5f));
  LogCapture log;

  EXPECT_TRUE(world.overlap_sphere(kLine, -1.0f).empty());
  EXPECT_TRUE(world.overlap_sphere(glm::vec3(INFINITY), 1.0f).empty());
  // This valid look fills the list first; without it the emptiness check after the refused call
  // would prove nothing. It adds no message, which keeps the count at three.
  std::vector<ColliderHandle> kept = world.overlap_sphere(kLine, 1.0f);
  ASSERT_EQ(kept.size(), 1u);
  world.overlap_sphere(kLine, -1.0f, kAllLayers, TriggerQuery::use_global, kept);
  EXPECT_TRUE(kept.empty()) << "a refused look leaves nothing from the one before";

  EXPECT_EQ(log.count("sphere overlap refused"), 3);
}

}  // namespace
}  // namespace sk::test
