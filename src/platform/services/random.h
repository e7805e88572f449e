#pragma once
// The game's one random generator. Algorithm and distribution code are our own, so a seed
// replays the same game on every compiler and build.
#include <cstdint>

namespace sk {

/// xoshiro128** seeded through splitmix64.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  /// Uniform float in [lo, hi], both bounds included; swapped bounds are swapped back.
  float range(float lo, float hi);
  /// Uniform integer in [lo, hi): lower included, upper excluded; swapped bounds are swapped
  /// back; an empty range gives lo.
  int range(int lo, int hi);
  /// Next raw 32 bits.
  std::uint32_t next_u32();

 private:
  std::uint32_t s_[4]{};
};

}  // namespace sk
