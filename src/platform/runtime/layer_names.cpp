/*
 * Keeps one process-wide table of 32 layer names that lookups scan and the game may extend; an
 * empty entry means the layer has no name.
 */
#include "platform/runtime/layer_names.h"

#include <array>
#include <cassert>

namespace sk {
namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> table = [] {
    std::array<std::string, 32> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}
}  // namespace

std::optional<int> layer_from_name(std::string_view name) {
  // Unnamed layers hold empty text, so an empty name would otherwise match layer 3, the first gap.
  if (name.empty()) return std::nullopt;
  const auto& table = names();
  for (int i = 0; i < 32; ++i)
    if (table[static_cast<std::size_t>(i)] == name) return i;
  return std::nullopt;
}

std::string layer_name(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return names()[static_cast<std::size_t>(layer)];
}

void name_layer(int layer, std::string name) {
  assert(layer >= 8 && layer < 32 && "layers 0 to 7 are the runtime's own");
  names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace sk
