/*
 * Checks the keypad's text character by character before converting it, so signs, spaces,
 * exponents and a second point are refused before the number parser sees them.
 */
#include "checkout/card_entry.h"

#include <cmath>

#include "platform/services/std_compat.h"

namespace sk {

std::optional<float> parse_card_entry(std::string_view entry) {
  bool digit = false;
  bool point = false;
  for (const char c : entry) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == kCardDecimalPoint && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // A lone "." passes the loop, yet holds no number.
  if (!digit) return std::nullopt;
  float amount = 0.0f;
  const char* end = entry.data() + entry.size();
  const auto [stop, error] = from_chars(entry.data(), end, amount, std::chars_format::fixed);
  if (error != std::errc{} || stop != end || !std::isfinite(amount)) return std::nullopt;
  return amount;
}

}  // namespace sk
