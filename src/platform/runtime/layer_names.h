#pragma once
// Named layers 0 to 31. The engines' built-in names are known; the game adds its own.
#include <optional>
#include <string>
#include <string_view>

namespace sk {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;

/// Layer index of `name`, or nothing.
std::optional<int> layer_from_name(std::string_view name);
/// Name of `layer`, or the empty text.
std::string layer_name(int layer);
/// Gives `layer` (8 to 31) the name `name`.
void name_layer(int layer, std::string name);

}  // namespace sk
