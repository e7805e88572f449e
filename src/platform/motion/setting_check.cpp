/*
 * Tests a setting and leaves the assignment to the caller, which should store the value only on
 * true.
 */
#include "platform/motion/setting_check.h"

#include <cmath>

#include "platform/services/log.h"

namespace sk {

bool accept_non_negative(float value, std::string_view owner, std::string_view setting) {
  // The finite test is needed for positive infinity, which would pass the comparison.
  if (std::isfinite(value) && value >= 0.0f) return true;
  Log::warning(fmt::format("{}: {} {} refused, it must be a finite number of at least 0", owner,
                           setting, value));
  return false;
}

}  // namespace sk
