/*
 * Turns a 64-bit seed into a repeatable stream of 32-bit numbers and maps them onto float and
 * integer ranges. Every draw advances the same four state words, so a result depends on the seed
 * and on all draws before it. An integer range may take several draws, or none when it is empty.
 */
#include "platform/services/random.h"

#include <utility>

namespace sk {
namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must lie in 1 to 31, as a shift by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = splitmix64(x);
  // x has moved on, and the mixing is one to one, so a and b differ and the state is never all
  // zero, which would yield only zeros.
  const std::uint64_t b = splitmix64(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next_u32() {
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below.
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float Random::range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  // 24 bits over [0, 2^24 - 1] so both ends can come up exactly.
  const double unit = static_cast<double>(next_u32() >> 8) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
}

int Random::range(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  // Widened first, since hi - lo can exceed an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  if (span == 0) return lo;
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r = 0;
  do {
    r = next_u32();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

}  // namespace sk
