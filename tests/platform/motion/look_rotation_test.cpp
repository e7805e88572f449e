/*
 * Checks that look_rotation turns local +Z onto a direction that need not be normalised, with a
 * unit quaternion as the result and local +X kept level. A table of directions goes through the
 * same checks, and the zero vector is tried by itself.
 */
#include "platform/motion/look_rotation.h"

#include <gtest/gtest.h>

#include "vec_near.h"

namespace sk {
namespace {

using test::vec_near;

struct LookCase {
  const char* name;
  glm::vec3 forward;
  glm::vec3 expected_forward;
};

TEST(LookRotation, TurnsLocalForwardOntoTheDirectionAndKeepsUpRight) {
  const LookCase cases[] = {
      {"ahead", {0, 0, 1}, {0, 0, 1}},
      {"right", {3, 0, 0}, {1, 0, 0}},
      {"back", {0, 0, -2}, {0, 0, -1}},
      {"up a ramp", {1, 1, 0}, glm::normalize(glm::vec3(1, 1, 0))},
      {"straight up", {0, 5, 0}, {0, 1, 0}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::quat q = look_rotation(c.forward);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(vec_near(q * glm::vec3(0, 0, 1), c.expected_forward, 1e-5f));
    // Right stays level: nobody leans sideways when turning.
    EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
  }
}

TEST(LookRotation, ZeroDirectionGivesIdentity) {
  // A zero vector cannot be normalised, so local +Z has to stay where it was.
  const glm::quat q = look_rotation(glm::vec3(0.0f));
  EXPECT_TRUE(vec_near(q * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), 1e-6f));
}

}  // namespace
}  // namespace sk
