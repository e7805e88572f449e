#pragma once
// The rounded amounts the checkout keeps beside its money comparisons.
#include <cmath>

namespace sk {

/// Decimals the laid-out change is checked to, and those of a card entry.
inline constexpr int kChangeDecimals = 2;
inline constexpr int kCardDecimals = 1;

/// `amount` widened to double and rounded half to even to `decimals` places, as the money
/// comparisons round it.
inline double rounded_amount(float amount, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // nearbyint rounds half to even in the default rounding mode.
  return std::nearbyint(static_cast<double>(amount) * scale) / scale;
}

}  // namespace sk
