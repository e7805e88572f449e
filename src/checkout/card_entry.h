#pragma once
// What the card terminal's keypad typed, read as an amount.
#include <optional>
#include <string_view>

namespace sk {

/// The keypad's decimal point.
inline constexpr char kCardDecimalPoint = '.';

/// `entry` as an amount when it is a plain decimal number: digits with at most one decimal
/// point and at least one digit ("12", "12.3", ".5", "12."). Anything else, and an amount too
/// large for a float, gives nothing.
std::optional<float> parse_card_entry(std::string_view entry);

}  // namespace sk
