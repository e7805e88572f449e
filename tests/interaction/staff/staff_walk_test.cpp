// A member of staff's walk across a floor with a shelf standing on it: round the shelf, at the
// staff's pace, and on from where it stands when the walk is cut and taken up again.
#include "interaction/staff_walk.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/bodies/bodies_components.h"
#include "platform/bodies/collider.h"
#include "platform/runtime/builtin_components.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

constexpr float kSpeed = 1.5f;
constexpr float kFrame = 1.0f / 30.0f;

/// A shelf 3 m wide and 0.6 m deep across the walk from z = -3 to z = 3, on a floor slab.
class StaffWalk : public ::testing::Test {
 protected:
  StaffWalk() {
    register_builtin_components(world.registry());
    register_bodies_components(world.registry());
    GameObject& floor = world.create_object("Floor");
    floor.set_position({0, -0.05f, 0});
    floor.add_component<BoxCollider>().size = {20, 0.1f, 20};
    shelf.set_position({0, 0.9f, 0});
    shelf.add_component<BoxCollider>().size = {3, 1.8f, 0.6f};
    body.set_position({0, 0, -3});
    world.tick(kFrame);
  }
  /// Walks the body to `to`, checking every stride; the frames it took.
  int walk_to(glm::vec3 to, int most_frames = 600) {
    for (int frame = 1; frame <= most_frames; ++frame) {
      const glm::vec3 before = body.position();
      if (walk_towards(body, to, 0.0f, std::nullopt, kSpeed, kFrame)) return frame;
      const glm::vec3 at = body.position();
      EXPECT_FALSE(inside_shelf(at)) << "stands in the shelf at " << at.x << ", " << at.z;
      EXPECT_LE(glm::distance(before, at), kSpeed * kFrame + 1e-4f);
    }
    ADD_FAILURE() << "never arrived";
    return most_frames;
  }
  static bool inside_shelf(glm::vec3 at) {
    return at.x > -1.5f && at.x < 1.5f && at.z > -0.3f && at.z < 0.3f;
  }

  World world;
  GameObject& shelf = world.create_object("Shelf");
  GameObject& body = world.create_object("Staff");
};

TEST_F(StaffWalk, GoesRoundAShelfStandingInTheWayAndArrivesOnTheFarSide) {
  const glm::vec3 far_side{0, 0, 3};
  const int frames = walk_to(far_side);
  EXPECT_NEAR(glm::distance(body.position(), far_side), 0.0f, 1e-3f);
  // The way round the shelf's end is longer than the 6 m straight through it.
  EXPECT_GT(static_cast<float>(frames) * kFrame * kSpeed, 6.5f);
}

TEST_F(StaffWalk, AWalkCutHalfWayGoesOnRoundTheShelfFromWhereTheBodyStands) {
  for (int frame = 0; frame < 60; ++frame)
    walk_towards(body, {0, 0, 3}, 0.0f, std::nullopt, kSpeed, kFrame);
  const glm::vec3 cut_at = body.position();
  // A restart: a new world reads the same shelf and the body stands where it was kept.
  World again;
  register_builtin_components(again.registry());
  register_bodies_components(again.registry());
  GameObject& shelf_again = again.create_object("Shelf");
  shelf_again.set_position(shelf.position());
  shelf_again.add_component<BoxCollider>().size = {3, 1.8f, 0.6f};
  GameObject& body_again = again.create_object("Staff");
  body_again.set_position(cut_at);
  again.tick(kFrame);
  bool arrived = false;
  for (int frame = 0; frame < 600 && !arrived; ++frame) {
    arrived = walk_towards(body_again, {0, 0, 3}, 0.0f, std::nullopt, kSpeed, kFrame);
    EXPECT_FALSE(inside_shelf(body_again.position()));
  }
  EXPECT_TRUE(arrived);
}

TEST_F(StaffWalk, ASpotCloserToTheShelfThanABodyKeepsIsStillReachedFromBehindIt) {
  // Where a restocker stands to fill the shelf: 0.1 m from its face, inside the room a body
  // keeps round furniture, so no route reaches it and the last stretch is walked straight.
  body.set_position({0, 0, 3});
  const glm::vec3 at_the_face{0, 0, -0.4f};
  walk_to(at_the_face);
  EXPECT_NEAR(glm::distance(body.position(), at_the_face), 0.0f, 1e-3f);
}

TEST_F(StaffWalk, WithNothingInTheWayTheWalkIsStraight) {
  const glm::vec3 beside{3, 0, -3};
  const int frames = walk_to(beside);
  EXPECT_NEAR(static_cast<float>(frames) * kFrame * kSpeed, 3.0f, kSpeed * kFrame + 0.06f);
}

}  // namespace
}  // namespace sk
