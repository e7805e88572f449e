/*
 * Keeps an outline's width, which code or a bound scene call can change.
 */
#include "platform/actors/outline.h"

#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

void Outline::set_width(float width) {
  // NaN fails every comparison, so the negated test refuses it; `isfinite` adds positive infinity.
  if (!(width >= 0.0f) || !std::isfinite(width)) {
    Log::warning(fmt::format("Outline on '{}': width {} refused, keeping {}", game_object().name(),
                             width, width_));
    return;
  }
  width_ = width;
}

void Outline::visit(FieldVisitor& v) {
  v("outline_width", width_);
  v("outline_colour", color);
  v.method_with<float>("SetWidth", [this](float w) { set_width(w); });
}

}  // namespace sk
