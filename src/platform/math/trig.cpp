#include "platform/math/trig.h"

// No <cmath> here: its sinf and the others are this library's own (c_names.cpp). Only the
// compiler's built-ins, which are single instructions or exact operations, are used.

namespace sk::trig {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts, the first two of 33 bits: times a quadrant count under 2^20 they are
// exact, so the reduced angle keeps its precision even next to a multiple of pi/2.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;

constexpr double factorial(int n) {
  double f = 1.0;
  for (int i = 2; i <= n; ++i) f *= i;  // exact up to 18!
  return f;
}

// The series' coefficients, (-1)^k / (2k + first)! or (-1)^k / (2k + 1), worked out by the
// compiler in IEEE arithmetic, the same in every build.
template <int N>
struct Series {
  double at[N];
};

template <int N>
constexpr Series<N> factorial_series(int first) {
  Series<N> s{};
  for (int k = 0; k < N; ++k) s.at[k] = (k % 2 == 0 ? 1.0 : -1.0) / factorial(2 * k + first);
  return s;
}

template <int N>
constexpr Series<N> odd_series() {
  Series<N> s{};
  for (int k = 0; k < N; ++k) s.at[k] = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1);
  return s;
}

template <int N>
double horner(const Series<N>& s, double x) {
  double p = s.at[N - 1];
  for (int k = N - 2; k >= 0; --k) p = p * x + s.at[k];
  return p;
}

constexpr Series<9> kSine = factorial_series<9>(1);
constexpr Series<10> kCosine = factorial_series<10>(0);
constexpr Series<13> kArcTangent = odd_series<13>();

bool is_nan(double x) {
  return x != x;
}

bool is_finite(double x) {
  return __builtin_fabs(x) <= 0x1.fffffffffffffp+1023;
}

// Taylor series on |r| <= pi/4, whose first left-out terms are below 1e-19 of the sum.
double sin_near(double r) {
  return r * horner(kSine, r * r);
}

double cos_near(double r) {
  return horner(kCosine, r * r);
}

// x less the nearest multiple of pi/2, and which multiple it was, modulo 4. Past 2^20 radians
// the angle is first taken modulo the double nearest 2 pi (exactly, as fmod is everywhere):
// off by at most x * 2^-51 radians, where a float's own step is already 2^-3 or more.
double reduce(float x, int& quadrant) {
  double xd = x;
  if (__builtin_fabs(xd) >= 0x1p20) xd = __builtin_fmod(xd, 2.0 * kPi);
  const double k = __builtin_rint(xd * kTwoOverPi);
  quadrant = static_cast<int>(k - 4.0 * __builtin_floor(k * 0.25));
  return ((xd - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan(t) for 0 <= t <= 1: two halvings of the angle bring t under tan(pi/16), where the
// series needs a dozen terms.
double atan_unit(double t) {
  t = t / (1.0 + __builtin_sqrt(1.0 + t * t));
  t = t / (1.0 + __builtin_sqrt(1.0 + t * t));
  return 4.0 * t * horner(kArcTangent, t * t);
}

// The angle of (ax, ay), both at least zero and finite, not both zero: in [0, pi/2].
double first_quadrant_angle(double ay, double ax) {
  if (ay == 0.0) return 0.0;
  if (ax == 0.0) return kHalfPi;
  return ay <= ax ? atan_unit(ay / ax) : kHalfPi - atan_unit(ax / ay);
}

}  // namespace

void sin_cos(float x, float& sine, float& cosine) {
  if (!is_finite(x)) {
    sine = cosine = x - x;  // NaN, as C has it
    return;
  }
  if (x == 0.0f) {  // keeps the sign of a zero
    sine = x;
    cosine = 1.0f;
    return;
  }
  int quadrant = 0;
  const double r = reduce(x, quadrant);
  const double s = sin_near(r);
  const double c = cos_near(r);
  const double sines[4] = {s, c, -s, -c};
  const double cosines[4] = {c, -s, -c, s};
  sine = static_cast<float>(sines[quadrant]);
  cosine = static_cast<float>(cosines[quadrant]);
}

float sin(float x) {
  float s = 0.0f;
  float c = 0.0f;
  sin_cos(x, s, c);
  return s;
}

float cos(float x) {
  float s = 0.0f;
  float c = 0.0f;
  sin_cos(x, s, c);
  return c;
}

float tan(float x) {
  if (!is_finite(x)) return x - x;
  if (x == 0.0f) return x;
  int quadrant = 0;
  const double r = reduce(x, quadrant);
  const double s = sin_near(r);
  const double c = cos_near(r);
  return static_cast<float>(quadrant % 2 == 0 ? s / c : -c / s);
}

float atan(float x) {
  if (is_nan(x)) return x;
  const double ax = __builtin_fabs(static_cast<double>(x));
  const double a = is_finite(ax) ? first_quadrant_angle(ax, 1.0) : kHalfPi;
  return __builtin_copysignf(static_cast<float>(a), x);
}

float atan2(float y, float x) {
  if (is_nan(x) || is_nan(y)) return x + y;
  const double ay = __builtin_fabs(static_cast<double>(y));
  const double ax = __builtin_fabs(static_cast<double>(x));
  const bool leftwards = __builtin_signbit(x);
  double a = 0.0;
  if (!is_finite(ax) && !is_finite(ay))
    a = kPi / 4.0;
  else if (!is_finite(ax))
    a = 0.0;
  else if (!is_finite(ay))
    a = kHalfPi;
  else
    a = first_quadrant_angle(ay, ax);
  if (leftwards) a = kPi - a;
  return __builtin_copysignf(static_cast<float>(a), y);
}

float asin(float x) {
  if (is_nan(x)) return x;
  const double ax = __builtin_fabs(static_cast<double>(x));
  if (ax > 1.0) return (x - x) / (x - x);  // NaN, as C has it
  const double a = first_quadrant_angle(ax, __builtin_sqrt((1.0 - ax) * (1.0 + ax)));
  return __builtin_copysignf(static_cast<float>(a), x);
}

float acos(float x) {
  if (is_nan(x)) return x;
  const double ax = __builtin_fabs(static_cast<double>(x));
  if (ax > 1.0) return (x - x) / (x - x);
  const double a = first_quadrant_angle(__builtin_sqrt((1.0 - ax) * (1.0 + ax)), ax);
  return static_cast<float>(x < 0.0f ? kPi - a : a);
}

}  // namespace sk::trig
