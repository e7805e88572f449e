// The game's own sines and cosines: correctly rounded floats but in the rarest of cases, C's
// answers at the edges, and the program's sinf and the others are them.
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace sk::test {
namespace {

std::uint32_t bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float from_bits(std::uint32_t u) {
  float f = 0.0f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Units in the last place between two finite floats of the same sign, or zero.
std::int64_t ulps_apart(float a, float b) {
  if (bits(a) == bits(b)) return 0;
  return std::llabs(static_cast<std::int64_t>(bits(a)) - static_cast<std::int64_t>(bits(b)));
}

struct Function {
  const char* name;
  float (*ours)(float);
  double (*reference)(double);  // the C library's double, rounded once to float
  float (*c_name)(float);       // what the program calls by C's name
  float least, most;
};

const Function kFunctions[] = {
    {"sin", trig::sin, [](double x) { return std::sin(x); }, ::sinf, -1e6f, 1e6f},
    {"cos", trig::cos, [](double x) { return std::cos(x); }, ::cosf, -1e6f, 1e6f},
    {"tan", trig::tan, [](double x) { return std::tan(x); }, ::tanf, -20.0f, 20.0f},
    {"asin", trig::asin, [](double x) { return std::asin(x); }, ::asinf, -1.0f, 1.0f},
    {"acos", trig::acos, [](double x) { return std::acos(x); }, ::acosf, -1.0f, 1.0f},
    {"atan", trig::atan, [](double x) { return std::atan(x); }, ::atanf, -1000.0f, 1000.0f},
    // x below zero, where the angle is turned through pi.
    {"atan2", [](float y) { return trig::atan2(y, -2.0f); },
     [](double y) { return std::atan2(y, -2.0); }, [](float y) { return ::atan2f(y, -2.0f); },
     -1000.0f, 1000.0f},
};

// Every 211th float between each function's bounds (from 1e-30 on: below it each is x or a
// constant), both signs.
std::vector<float> sample(float least, float most) {
  std::vector<float> out;
  for (std::uint32_t u = bits(1e-30f); u <= bits(most); u += 211) out.push_back(from_bits(u));
  if (least < 0.0f)
    for (std::uint32_t u = bits(1e-30f); u <= bits(-least); u += 211) out.push_back(-from_bits(u));
  return out;
}

class Trig : public testing::TestWithParam<Function> {};

TEST_P(Trig, RoundsAsTheExactValueButInTheRarestCases) {
  const Function& f = GetParam();
  std::size_t off_by_one = 0;
  std::size_t checked = 0;
  for (const float x : sample(f.least, f.most)) {
    const float ours = f.ours(x);
    const float exact = static_cast<float>(f.reference(static_cast<double>(x)));
    const std::int64_t apart = ulps_apart(ours, exact);
    ASSERT_LE(apart, 1) << f.name << "(" << x << ") = " << ours << ", not " << exact;
    off_by_one += apart == 1 ? 1 : 0;
    ++checked;
  }
  // A rounding a hair from halfway may go either way; a few in ten million at most.
  EXPECT_LE(off_by_one, checked / 1'000'000 + 2) << f.name << " over " << checked << " values";
}

TEST_P(Trig, IsTheProgramsOwnCFunction) {
  const Function& f = GetParam();
  // Through a pointer the compiler cannot see through, so nothing is worked out ahead.
  float (*volatile call)(float) = f.c_name;
  for (const float x : sample(f.least, f.most))
    ASSERT_EQ(bits(call(x)), bits(f.ours(x))) << f.name << "(" << x << ")";
}

INSTANTIATE_TEST_SUITE_P(Functions, Trig, testing::ValuesIn(kFunctions),
                         [](const testing::TestParamInfo<Function>& param) {
                           return std::string(param.param.name);
                         });

// Where C's answer is set by its standard: signed zeros, infinities, NaN, the domain's ends.
struct Edge {
  const char* what;
  float got;
  float wanted;
};

TEST(TrigEdges, AreCs) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const float pi = static_cast<float>(3.14159265358979323846);
  const float half_pi = static_cast<float>(1.57079632679489661923);
  const float quarter_pi = static_cast<float>(0.78539816339744830962);
  const Edge edges[] = {
      {"sin(-0)", trig::sin(-0.0f), -0.0f},
      {"sin(inf)", trig::sin(inf), nan},
      {"sin(nan)", trig::sin(nan), nan},
      {"cos(-0)", trig::cos(-0.0f), 1.0f},
      {"cos(-inf)", trig::cos(-inf), nan},
      {"tan(-0)", trig::tan(-0.0f), -0.0f},
      {"tan(inf)", trig::tan(inf), nan},
      {"asin(-0)", trig::asin(-0.0f), -0.0f},
      {"asin(1)", trig::asin(1.0f), half_pi},
      {"asin(-1)", trig::asin(-1.0f), -half_pi},
      {"asin(1.0000001)", trig::asin(1.0000001f), nan},
      {"acos(1)", trig::acos(1.0f), 0.0f},
      {"acos(-1)", trig::acos(-1.0f), pi},
      {"acos(0)", trig::acos(0.0f), half_pi},
      {"acos(-2)", trig::acos(-2.0f), nan},
      {"atan(-0)", trig::atan(-0.0f), -0.0f},
      {"atan(inf)", trig::atan(inf), half_pi},
      {"atan(-inf)", trig::atan(-inf), -half_pi},
      {"atan2(0, 0)", trig::atan2(0.0f, 0.0f), 0.0f},
      {"atan2(-0, 0)", trig::atan2(-0.0f, 0.0f), -0.0f},
      {"atan2(0, -0)", trig::atan2(0.0f, -0.0f), pi},
      {"atan2(-0, -0)", trig::atan2(-0.0f, -0.0f), -pi},
      {"atan2(0, -1)", trig::atan2(0.0f, -1.0f), pi},
      {"atan2(1, 0)", trig::atan2(1.0f, 0.0f), half_pi},
      {"atan2(-1, -0)", trig::atan2(-1.0f, -0.0f), -half_pi},
      {"atan2(1, inf)", trig::atan2(1.0f, inf), 0.0f},
      {"atan2(-1, -inf)", trig::atan2(-1.0f, -inf), -pi},
      {"atan2(inf, 5)", trig::atan2(inf, 5.0f), half_pi},
      {"atan2(inf, inf)", trig::atan2(inf, inf), quarter_pi},
      {"atan2(-inf, -inf)", trig::atan2(-inf, -inf), -3.0f * quarter_pi},
      {"atan2(nan, 1)", trig::atan2(nan, 1.0f), nan},
      {"atan2(1, nan)", trig::atan2(1.0f, nan), nan},
  };
  for (const Edge& e : edges) {
    if (std::isnan(e.wanted))
      EXPECT_TRUE(std::isnan(e.got)) << e.what << " = " << e.got;
    else
      EXPECT_EQ(bits(e.got), bits(e.wanted)) << e.what << " = " << e.got << ", not " << e.wanted;
  }
}

TEST(TrigEdges, SineAndCosineTogetherAreEachAlone) {
  for (const float x : {-1e6f, -3.0f, -0.5f, 1e-20f, 0.75f, 1.5707964f, 3.1415927f, 12345.678f}) {
    float s = 0.0f;
    float c = 0.0f;
    trig::sin_cos(x, s, c);
    EXPECT_EQ(bits(s), bits(trig::sin(x))) << x;
    EXPECT_EQ(bits(c), bits(trig::cos(x))) << x;
  }
}

TEST(TrigEdges, HugeAnglesStayOnTheCircle) {
  for (const float x : {1e7f, -3e9f, 1e20f, std::numeric_limits<float>::max()}) {
    const double s = trig::sin(x);
    const double c = trig::cos(x);
    EXPECT_NEAR(s * s + c * c, 1.0, 1e-6) << x;
  }
}

}  // namespace
}  // namespace sk::test
