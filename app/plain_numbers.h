#pragma once
// Numbers on a command line as a person types them: the programs refuse anything else (a sign,
// an exponent, hexadecimal, spaces, "nan", a value that would wrap) with their usage line.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/services/std_compat.h"

namespace sk {

inline bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one decimal point between digits: no sign, no exponent, no hexadecimal,
// no spaces, no "nan" or "inf".
inline std::optional<double> plain_number(std::string_view text) {
  const auto point = text.find('.');
  if (!all_digits(text.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !all_digits(text.substr(point + 1))) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Digits only, and no more than the type holds: nothing wraps.
template <typename Whole>
std::optional<Whole> plain_whole(std::string_view text) {
  if (!all_digits(text)) return std::nullopt;
  Whole value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct PlainSize {
  int width = 0;
  int height = 0;
};

// Two plain whole numbers joined by one "x", as "1280x720": nothing before, between or after.
inline std::optional<PlainSize> plain_size(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = plain_whole<int>(text.substr(0, x));
  const std::optional<int> height = plain_whole<int>(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return PlainSize{*width, *height};
}

}  // namespace sk
