#include "core/money.h"

#include <cmath>

#include <fmt/format.h>

namespace sk {
namespace {
// Fixed decimals with halves rounded away from zero, as the shop's displays always did
// (12.25 shows "12.3").
std::string fixed(float amount, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(static_cast<double>(amount) * scale) / scale;
  return fmt::format("{:.{}f}", rounded, decimals);
}
}  // namespace

std::string format_cash(float amount) {
  return fixed(amount, 2);
}
std::string format_price_label(float amount) {
  return fixed(amount, 1) + " $";
}
std::string format_change(float amount) {
  return fixed(amount, 2) + " $";
}
std::string format_panel_price(float amount) {
  return "$ " + fixed(amount, 1);
}
std::string format_plain(float amount) {
  return fmt::format("{}", amount);
}

bool money_equal(double a, double b, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // nearbyint rounds half to even in the default rounding mode.
  return std::nearbyint(a * scale) == std::nearbyint(b * scale);
}

}  // namespace sk
