/*
 * Looks up a pointer axis by its exact, case-sensitive name; where asserts are compiled out, an
 * unknown name reads as 0.
 */
#include "platform/input/pointer_axes.h"

#include <cassert>

namespace sk {

float PointerAxes::axis(std::string_view name) const {
  if (name == mouse_x) return x();
  if (name == mouse_y) return y();
  assert(false && "unknown pointer axis: the axes are \"Mouse X\" and \"Mouse Y\"");
  return 0.0f;
}

}  // namespace sk
