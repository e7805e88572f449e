#pragma once
// One stored value with the type it was written with, shared by the stores' read paths.
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sk {

/// What a key holds: an int, a float or a text, never more than one. A float key holds a
/// double (SQLite's REAL), so amounts of money keep their cents past 32-bit precision; a value
/// written through the 32-bit API reads back as the very float written.
using StoreValue = std::variant<int, double, std::string>;

/// The value as an int, or `fallback` when the key is missing or holds another type.
inline int int_or(const std::optional<StoreValue>& value, int fallback) {
  const int* held = value ? std::get_if<int>(&*value) : nullptr;
  return held != nullptr ? *held : fallback;
}

/// The value as a double, or `fallback` when the key is missing or holds another type.
inline double double_or(const std::optional<StoreValue>& value, double fallback) {
  const double* held = value ? std::get_if<double>(&*value) : nullptr;
  return held != nullptr ? *held : fallback;
}

/// The value as a 32-bit float, or `fallback` when the key is missing or holds another type.
/// A double beyond the float range reads as an infinity of its sign.
inline float float_or(const std::optional<StoreValue>& value, float fallback) {
  const double* held = value ? std::get_if<double>(&*value) : nullptr;
  if (held == nullptr) return fallback;
  if (std::isfinite(*held) && std::fabs(*held) > static_cast<double>(FLT_MAX))
    return *held > 0 ? HUGE_VALF : -HUGE_VALF;
  return static_cast<float>(*held);
}

/// The value as a text, or `fallback` when the key is missing or holds another type.
inline std::string string_or(std::optional<StoreValue>&& value, std::string_view fallback) {
  std::string* held = value ? std::get_if<std::string>(&*value) : nullptr;
  return held != nullptr ? std::move(*held) : std::string(fallback);
}

}  // namespace sk
