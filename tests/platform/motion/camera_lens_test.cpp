/*
 * Checks the camera's conversions between screen pixels, world rays and drawing matrices, mostly
 * against one another. Pixels count from the bottom left, the camera looks along +Z with +X to the
 * right, and depth is measured along the view direction. Rays are compared with angles worked out
 * by hand, then points are sent to the screen and back, and finally the matrices must put a point
 * on the same pixel as the lens does.
 */
#include "platform/motion/camera_lens.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/services/log.h"
#include "vec_near.h"

namespace sk {
namespace {

using test::vec_near;

// A phone held sideways: 60 degrees up and down, 16:9.
class PhoneCamera : public ::testing::Test {
 protected:
  CameraLens lens{60.0f, 0.3f, 1000.0f, {1280.0f, 720.0f}};
  const glm::vec3 at{1.0f, 1.6f, -2.0f};
  // The identity rotation, with w given first.
  const glm::quat ahead{1.0f, 0.0f, 0.0f, 0.0f};
  // Looking to the right (+X) and a little down, as the counter camera does.
  const glm::quat counter_view = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
};

TEST_F(PhoneCamera, TheCentreRayGoesStraightAheadFromTheNearPlane) {
  const Ray ray = lens.ray_through_screen_point({640.0f, 360.0f}, at, ahead);
  EXPECT_TRUE(vec_near(ray.direction, glm::vec3(0, 0, 1), 1e-6f));
  EXPECT_TRUE(vec_near(ray.origin, at + glm::vec3(0, 0, 0.3f), 1e-6f));

  const Ray turned = lens.ray_through_screen_point({640.0f, 360.0f}, at, counter_view);
  EXPECT_TRUE(vec_near(turned.direction, counter_view * glm::vec3(0, 0, 1), 1e-6f));
  // The turn of 90 degrees takes +Z to +X, and the pitch of 20 leaves cos 20 = 0.94 of the length
  // on that axis.
  EXPECT_NEAR(turned.direction.x, std::cos(glm::radians(20.0f)), 1e-5f);
  EXPECT_LT(turned.direction.y, 0.0f);  // pitched down
}

TEST_F(PhoneCamera, CornerRaysOpenByTheFieldOfViewWithPixelsFromTheBottomLeft) {
  // Half the vertical angle sets the height at distance 1: tan 30 = 0.577. The width follows from
  // the screen's shape: 0.577 × 16 / 9 = 1.026.
  const float up = std::tan(glm::radians(30.0f));
  const float side = up * 1280.0f / 720.0f;
  struct Corner {
    const char* name;
    glm::vec2 pixel;
    glm::vec3 through;  // the point the ray passes at distance 1 ahead
  };
  const Corner corners[] = {
      {"bottom left", {0, 0}, {-side, -up, 1}}, {"bottom right", {1280, 0}, {side, -up, 1}},
      {"top left", {0, 720}, {-side, up, 1}},   {"top right", {1280, 720}, {side, up, 1}},
      {"top middle", {640, 720}, {0, up, 1}},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    const Ray ray = lens.ray_through_screen_point(c.pixel, at, ahead);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    EXPECT_TRUE(vec_near(ray.direction, glm::normalize(c.through), 1e-5f));
    // The ray starts on the flat near plane, so the point at distance 1 is scaled by 0.3 before
    // any normalizing. A corner ray thus starts more than 0.3 from the eye.
    EXPECT_TRUE(vec_near(ray.origin, at + c.through * 0.3f, 1e-5f));
  }
  // The top middle ray is half the vertical field of view above straight ahead.
  const Ray top = lens.ray_through_screen_point({640, 720}, at, ahead);
  EXPECT_NEAR(glm::degrees(std::acos(top.direction.z)), 30.0f, 1e-3f);
}

TEST_F(PhoneCamera, ObjectsRightOfAndAboveTheCameraShowRightAndUpOnScreen) {
  // One unit aside at depth 5 moves the point by 360 / 0.577 / 5, about 125 pixels, so it shows
  // near x = 765.
  const ScreenPoint right = lens.world_to_screen_point(at + glm::vec3(1, 0, 5), at, ahead);
  const ScreenPoint above = lens.world_to_screen_point(at + glm::vec3(0, 1, 5), at, ahead);
  EXPECT_GT(right.pixel.x, 640.0f);
  EXPECT_NEAR(right.pixel.y, 360.0f, 1e-3f);
  EXPECT_GT(above.pixel.y, 360.0f);
  // Depth is the part along the view direction, 5, and not the straight distance of about 5.1.
  EXPECT_NEAR(above.depth, 5.0f, 1e-5f);
}

TEST_F(PhoneCamera, ScreenPointsAndRaysAreInverses) {
  const glm::vec2 pixels[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1111, 33}};
  for (const glm::quat& view : {ahead, counter_view}) {
    for (const glm::vec2 pixel : pixels) {
      for (float distance : {0.5f, 4.0f, 250.0f}) {
        SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y << " at " << distance);
        const Ray ray = lens.ray_through_screen_point(pixel, at, view);
        const glm::vec3 world = ray.origin + ray.direction * distance;
        const ScreenPoint shown = lens.world_to_screen_point(world, at, view);
        EXPECT_TRUE(shown.in_front());
        EXPECT_TRUE(vec_near(shown.pixel, pixel, 1e-2f));
        // And the ray from where it shows passes through the object.
        const Ray back = lens.ray_through_screen_point(shown.pixel, at, view);
        const glm::vec3 to_world = world - back.origin;
        // Taking away the part along the ray leaves the sideways miss, which is zero when the ray
        // goes through the point.
        const glm::vec3 off_ray = to_world - back.direction * glm::dot(to_world, back.direction);
        // A small error in angle grows with distance, so the allowed miss does too: 0.0015 at 0.5
        // and about 0.25 at 250.
        EXPECT_LT(glm::length(off_ray), 1e-3f * (1.0f + distance));
      }
    }
  }
}

TEST_F(PhoneCamera, PointsBehindTheCameraAreNotInFront) {
  const ScreenPoint behind = lens.world_to_screen_point(at - glm::vec3(0, 0, 3), at, ahead);
  EXPECT_FALSE(behind.in_front());
  EXPECT_NEAR(behind.depth, -3.0f, 1e-5f);
  // This point lies in the camera's own plane at depth 0, where dividing by depth would give
  // infinity. It counts as not in front, and its pixel must still be finite.
  const ScreenPoint level = lens.world_to_screen_point(at + glm::vec3(2, 0, 0), at, ahead);
  EXPECT_FALSE(level.in_front());
  EXPECT_TRUE(std::isfinite(level.pixel.x) && std::isfinite(level.pixel.y));
}

TEST_F(PhoneCamera, TheDrawingMatricesShowThingsWhereTheLensSaysTheyAre) {
  const glm::mat4 to_clip = lens.projection_matrix() * CameraLens::view_matrix(at, counter_view);
  for (const glm::vec3 world : {glm::vec3(5, 0, -1), glm::vec3(3, 2, -4), glm::vec3(20, -3, 1)}) {
    const ScreenPoint shown = lens.world_to_screen_point(world, at, counter_view);
    const glm::vec4 clip = to_clip * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // After the division by w the visible range is -1 to 1 on both axes. Adding 1 and halving
    // makes it 0 to 1, so (0, 0) lands on the middle pixel (640, 360).
    EXPECT_TRUE(vec_near((ndc + 1.0f) * 0.5f * lens.screen_size(), shown.pixel, 1e-2f));
    // The projection carries the depth into w, so w is positive for points ahead of the camera.
    EXPECT_NEAR(clip.w, shown.depth, 1e-4f);
  }
  // Depth runs -1 at the near plane to 1 at the far one.
  const glm::mat4 projection = lens.projection_matrix();
  const glm::vec4 near_point = projection * glm::vec4(0, 0, 0.3f, 1);
  const glm::vec4 far_point = projection * glm::vec4(0, 0, 1000.0f, 1);
  EXPECT_NEAR(near_point.z / near_point.w, -1.0f, 1e-4f);
  EXPECT_NEAR(far_point.z / far_point.w, 1.0f, 1e-4f);
}

TEST(CameraLens, RefusesALensThatCannotBeAndKeepsTheOldOne) {
  // A default lens, whose values are the ones expected unchanged at the end.
  CameraLens lens;
  LogCapture log;
  // At 0 degrees the view has no height, and at 180 the tangent of the half angle has no finite
  // value, so both ends of the range are excluded.
  lens.set_vertical_fov(0.0f);
  lens.set_vertical_fov(180.0f);
  lens.set_clip_planes(0.0f, 10.0f);
  // Equal planes leave no depth between them, and the projection would divide by their difference.
  lens.set_clip_planes(5.0f, 5.0f);
  lens.set_screen_size({0.0f, 720.0f});
  lens.set_screen_size({1280.0f, std::nanf("")});
  // One warning for each of the six refused calls.
  EXPECT_EQ(log.count("camera:"), 6);
  EXPECT_EQ(lens.vertical_fov(), 60.0f);
  EXPECT_EQ(lens.near_clip(), 0.3f);
  EXPECT_EQ(lens.far_clip(), 1000.0f);
  EXPECT_EQ(lens.screen_size(), glm::vec2(1920.0f, 1080.0f));
}

}  // namespace
}  // namespace sk
