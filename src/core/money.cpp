#include "core/money.h"

#include <cmath>

#include <fmt/format.h>

namespace sk {
namespace {
// The format fixes the decimals; the rounding of a tie is the checks' own (12.25 shows "12.2",
// which is what the card terminal accepts for it).
std::string fixed(float amount, int decimals) {
  return fmt::format("{:.{}f}", rounded_amount(amount, decimals), decimals);
}
}  // namespace

double rounded_amount(double amount, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // nearbyint rounds half to even in the default rounding mode. A float amount times 10 or 100
  // is exact in a double, so only an amount that is exactly a tie rounds as one.
  return std::nearbyint(amount * scale) / scale;
}

std::string format_cash(float amount) {
  return fixed(amount, 2);
}
std::string format_price_label(float amount) {
  return fixed(amount, kCardDecimals) + " $";
}
std::string format_change(float amount) {
  return fixed(amount, kChangeDecimals) + " $";
}
std::string format_panel_price(float amount) {
  return "$ " + fixed(amount, 1);
}
std::string format_plain(float amount) {
  return fmt::format("{}", amount);
}

bool money_equal(double a, double b, int decimals) {
  return rounded_amount(a, decimals) == rounded_amount(b, decimals);
}

}  // namespace sk
