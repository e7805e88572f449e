/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether a and b collide; set writes
 * both rows, so collides and mask_of need to read only one.
 */
#include "platform/physics/collision_layers.h"

#include <cassert>

namespace sk {

LayerMatrix::LayerMatrix() {
  rows_.fill(kAllLayers);
}

void LayerMatrix::set(int a, int b, bool collide) {
  assert(is_valid_layer(a) && is_valid_layer(b) && "physics layers run from 0 to 31");
  if (collide) {
    rows_[a] |= layer_bit(b);
    rows_[b] |= layer_bit(a);
  } else {
    rows_[a] &= ~layer_bit(b);
    rows_[b] &= ~layer_bit(a);
  }
}

bool LayerMatrix::collides(int a, int b) const {
  assert(is_valid_layer(a) && is_valid_layer(b) && "physics layers run from 0 to 31");
  return (rows_[a] & layer_bit(b)) != 0;
}

LayerMask LayerMatrix::mask_of(int layer) const {
  assert(is_valid_layer(layer) && "physics layers run from 0 to 31");
  return rows_[layer];
}

bool LayerMatrix::any_collide(LayerMask a, LayerMask b) const {
  for (int layer = 0; layer < kPhysicsLayerCount && a != 0; ++layer) {
    if ((a & layer_bit(layer)) == 0) continue;
    if ((rows_[layer] & b) != 0) return true;
    // Dropping tested layers ends the loop early: a mask of 0b101 is used up after layer 2.
    a &= ~layer_bit(layer);
  }
  return false;
}

}  // namespace sk
