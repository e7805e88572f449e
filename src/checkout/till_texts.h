#pragma once
// What the till's amounts say: each with its caption and to the cent, so the bill and the
// change add up to what the customer paid, as a person reads them.
#include <string>
#include <string_view>

#include "core/money.h"

namespace sk {

inline constexpr std::string_view kBillCaption = "Bill";
inline constexpr std::string_view kPaidCaption = "Paid";
inline constexpr std::string_view kChangeCaption = "Change";
inline constexpr std::string_view kGivenCaption = "Given";
inline constexpr std::string_view kCardCaption = "Card";

/// "Bill $ 1.50".
std::string captioned_amount(std::string_view caption, Cents cents);
/// What the card terminal's display shows: the entry as typed after its caption, "Card $ 1.5".
std::string card_display(std::string_view entry);
/// A payment taken, shown at the till for a moment: "+4.62".
std::string earned_text(Cents cents);
/// The cash a customer hands over, to the cent: the amount drawn, kept between the bill and
/// the ceiling.
Cents cash_offered(double drawn, Cents bill, Cents ceiling);

}  // namespace sk
