#pragma once
// One stored value with the type it was written with, shared by the stores' read paths.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sk {

/// What a key holds: an int, a float or a text, never more than one.
using StoreValue = std::variant<int, float, std::string>;

/// The value as an int, or `fallback` when the key is missing or holds another type.
inline int int_or(const std::optional<StoreValue>& value, int fallback) {
  const int* held = value ? std::get_if<int>(&*value) : nullptr;
  return held != nullptr ? *held : fallback;
}

/// The value as a float, or `fallback` when the key is missing or holds another type.
inline float float_or(const std::optional<StoreValue>& value, float fallback) {
  const float* held = value ? std::get_if<float>(&*value) : nullptr;
  return held != nullptr ? *held : fallback;
}

/// The value as a text, or `fallback` when the key is missing or holds another type.
inline std::string string_or(std::optional<StoreValue>&& value, std::string_view fallback) {
  std::string* held = value ? std::get_if<std::string>(&*value) : nullptr;
  return held != nullptr ? std::move(*held) : std::string(fallback);
}

}  // namespace sk
