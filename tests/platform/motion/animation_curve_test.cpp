/*
 * Checks that a curve built from keys gives the expected value at chosen times, and that unusable
 * keys are turned away. A table pairs curves with samples and one loop evaluates them all;
 * separate tests cover the slope at the ends of an ease and what add_key returns, logs and leaves
 * unchanged. A key is written as time, value, tangent in, tangent out.
 */
#include "platform/motion/animation_curve.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/services/log.h"

namespace sk {
namespace {

struct Sample {
  float time;
  float expected;
};

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  std::vector<Sample> samples;
};

TEST(AnimationCurve, SamplesKeysTangentsAndTheRangeOutside) {
  // The values between keys are those of a cubic Hermite span. The ease is 3t² - 2t³, so t = 0.25
  // gives 0.1875 - 0.03125 = 0.15625. With both values 0 and tangents 2 and -2, the middle is span
  // × (2 + 2) / 8: 0.5 for a span of 1 and 1.0 for a span of 2.
  const CurveCase cases[] = {
      {"linear helper",
       AnimationCurve::linear(0.0f, 2.0f, 2.0f, 6.0f),
       {{0.0f, 2.0f}, {0.5f, 3.0f}, {1.0f, 4.0f}, {1.5f, 5.0f}, {2.0f, 6.0f}}},
      {"ease in and out",
       AnimationCurve::ease_in_out(0.0f, 0.0f, 1.0f, 1.0f),
       {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
      // A flight's height: up from 0 to 1 halfway and back down, flat at the top.
      {"arc peaking halfway",
       AnimationCurve(
           {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}),
       {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}}},
      // Both keys at 0: only the tangents lift the middle (out of the left key, into the right).
      {"tangents shape the span",
       AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, -2.0f, 0.0f}}),
       {{0.5f, 0.5f}, {0.25f, 0.375f}}},
      {"tangents scale with the span",
       AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}}),
       {{1.0f, 1.0f}}},
      {"clamped outside the keys",
       AnimationCurve::linear(1.0f, 3.0f, 2.0f, 5.0f),
       {{-10.0f, 3.0f}, {0.99f, 3.0f}, {2.01f, 5.0f}, {100.0f, 5.0f}}},
      {"stepped key holds its value",
       AnimationCurve(
           {{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 4.0f, 0.0f, 0.0f}}),
       {{0.0f, 1.0f}, {0.99f, 1.0f}, {1.0f, 4.0f}}},
      {"keys given out of order",
       AnimationCurve({{1.0f, 10.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 10.0f, 10.0f}}),
       {{0.5f, 5.0f}}},
      {"one key is a constant",
       AnimationCurve({{0.5f, 7.0f, 3.0f, 3.0f}}),
       {{-1.0f, 7.0f}, {9.0f, 7.0f}}},
      {"no keys give zero", AnimationCurve(), {{0.0f, 0.0f}, {1.0f, 0.0f}}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Sample& s : c.samples)
      EXPECT_NEAR(c.curve.evaluate(s.time), s.expected, 1e-5f) << s.time;
  }
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlat) {
  const AnimationCurve ease = AnimationCurve::ease_in_out(0.0f, 0.0f, 1.0f, 1.0f);
  // Close to an end the ease rises by about 3h², so the slope measured over h is about 0.003,
  // inside the tolerance of 0.01 but not exactly zero.
  constexpr float h = 1e-3f;
  EXPECT_NEAR((ease.evaluate(h) - ease.evaluate(0.0f)) / h, 0.0f, 1e-2f);
  EXPECT_NEAR((ease.evaluate(1.0f) - ease.evaluate(1.0f - h)) / h, 0.0f, 1e-2f);
}

TEST(AnimationCurve, RefusesKeysItCannotSample) {
  AnimationCurve curve = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  LogCapture log;
  // Time 1 already has a key, and a second one is refused rather than replacing the first.
  EXPECT_EQ(curve.add_key({1.0f, 9.0f, 0.0f, 0.0f}), -1);
  EXPECT_TRUE(log.contains("second key at time 1"));
  EXPECT_EQ(curve.add_key({std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f, 0.0f}), -1);
  EXPECT_EQ(curve.add_key({0.5f, std::numeric_limits<float>::infinity(), 0.0f, 0.0f}), -1);
  EXPECT_EQ(log.count("animation curve"), 3);
  EXPECT_EQ(curve.keys().size(), 2u);
  // The return value is the key's index in time order: 0.5 falls between the keys at 0 and 1, so
  // it is 1.
  EXPECT_EQ(curve.add_key({0.5f, 2.0f, 0.0f, 0.0f}), 1);
  EXPECT_NEAR(curve.evaluate(0.5f), 2.0f, 1e-6f);
  // A time that is not a number gives zero, so NaN does not spread into whatever the curve drives.
  EXPECT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace sk
