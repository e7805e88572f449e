#include "core/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace sk {
namespace {
// The format fixes the decimals; the rounding of a tie is the checks' own (0.125 shows "0.12",
// which is what the change laid out is checked to).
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

Cents cents_of(double dollars) {
  if (!std::isfinite(dollars)) return 0;
  // Whole cents beyond a double's exact integers are no amount the game reaches.
  constexpr double kLimit = 9.0e15;
  return static_cast<Cents>(std::nearbyint(std::clamp(dollars * 100.0, -kLimit, kLimit)));
}

double dollars_of(Cents cents) {
  return static_cast<double>(cents) / 100.0;
}

std::string format_cash(double amount) {
  return format_cents(cents_of(amount));
}

std::string format_cents(Cents cents) {
  // Whole dollars and cents from the integer, so no amount loses its cents to a float.
  const Cents whole = cents / 100;
  const Cents part = cents % 100;
  return fmt::format("{}{}.{:02d}", cents < 0 ? "-" : "", whole < 0 ? -whole : whole,
                     part < 0 ? -part : part);
}
std::string format_dollars(Cents cents) {
  return "$ " + format_cents(cents);
}

std::optional<Cents> amount_in(std::string_view text) {
  const std::size_t sign = text.rfind("$ ");
  if (sign == std::string_view::npos) return std::nullopt;
  std::string_view figure = text.substr(sign + 2);
  const bool negative = figure.starts_with('-');
  if (negative) figure.remove_prefix(1);
  // Whole dollars, a point and two digits of cents, as the till writes them.
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (figure.size() < 4 || !digit(figure.front())) return std::nullopt;
  const std::size_t point = figure.size() - 3;
  if (figure[point] != '.' || !digit(figure[point + 1]) || !digit(figure[point + 2]))
    return std::nullopt;
  Cents whole = 0;
  const char* dollars_end = figure.data() + point;
  const auto [stop, error] = std::from_chars(figure.data(), dollars_end, whole);
  if (error != std::errc{} || stop != dollars_end) return std::nullopt;
  const Cents cents = whole * 100 + (figure[point + 1] - '0') * 10 + (figure[point + 2] - '0');
  return negative ? -cents : cents;
}

std::string format_price_label(float amount) {
  return fixed(amount, 1) + " $";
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

std::string format_plain_cents(Cents cents) {
  if (cents % 100 == 0) return fmt::format("{}", cents / 100);
  std::string text = format_cents(cents);
  if (cents % 10 == 0) text.pop_back();
  return text;
}

bool money_equal(double a, double b, int decimals) {
  return rounded_amount(a, decimals) == rounded_amount(b, decimals);
}

}  // namespace sk
