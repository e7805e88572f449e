/*
 * Words the till's amounts and holds the cash offered within its limits.
 */
#include "checkout/till_texts.h"

#include <algorithm>

#include <fmt/format.h>

namespace sk {

std::string captioned_amount(std::string_view caption, Cents cents) {
  return fmt::format("{} {}", caption, format_dollars(cents));
}

std::string card_display(std::string_view entry) {
  return fmt::format("{} $ {}", kCardCaption, entry);
}

std::string earned_text(Cents cents) {
  return (cents < 0 ? "-" : "+") + format_cents(cents < 0 ? -cents : cents);
}

Cents cash_offered(double drawn, Cents bill, Cents ceiling) {
  // std::clamp needs ordered bounds, so a ceiling below the bill is raised to it.
  return std::clamp(cents_of(drawn), bill, std::max(bill, ceiling));
}

}  // namespace sk
