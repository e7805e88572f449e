#pragma once
// Physics layers 0 to 31 and which pairs of them collide. Layer names are the runtime's.
#include <array>
#include <cstdint>

namespace sk {

/// One bit per layer: bit n set means layer n is included.
using LayerMask = std::uint32_t;

inline constexpr int kPhysicsLayerCount = 32;
/// The layer that default ray casts skip ("Ignore Raycast").
inline constexpr int kIgnoreRayLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// What ray casts test unless told otherwise: every layer but the ignore-ray layer.
inline constexpr LayerMask kDefaultRaycastMask = kAllLayers & ~(LayerMask{1} << kIgnoreRayLayer);

constexpr bool is_valid_layer(int layer) {
  return layer >= 0 && layer < kPhysicsLayerCount;
}
constexpr LayerMask layer_bit(int layer) {
  return LayerMask{1} << layer;
}

/// The 32x32 collision matrix. Symmetric; every pair collides until told otherwise.
class LayerMatrix {
 public:
  LayerMatrix();

  /// Both layers must be valid (asserted).
  void set(int a, int b, bool collide);
  bool collides(int a, int b) const;
  /// Layers that `layer` collides with.
  LayerMask mask_of(int layer) const;
  /// True when some layer of `a` collides with some layer of `b`.
  bool any_collide(LayerMask a, LayerMask b) const;

 private:
  std::array<LayerMask, kPhysicsLayerCount> rows_;
};

}  // namespace sk
