// Whatever the card terminal's keypad typed, read as an amount and compared with a bill.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checkout/card_entry.h"
#include "core/money.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const auto amount = sk::parse_card_entry(typed);
  if (!amount) return 0;
  // An amount read is a plain number, so it is finite and never negative.
  if (!std::isfinite(*amount) || *amount < 0.0f) std::abort();
  const double rounded = sk::rounded_amount(*amount, 1);
  if (std::isnan(rounded)) std::abort();
  return 0;
}
