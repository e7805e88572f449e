/*
 * Holds one replaceable time source in a function-local static; while that function is empty,
 * `now` reads the system clock.
 */
#include "monetisation/ad_clock.h"

#include <utility>

namespace sk {
namespace {
AdClock::Source& installed_source() {
  static AdClock::Source installed;
  return installed;
}
}  // namespace

AdClock::time_point AdClock::now() {
  const auto& source = installed_source();
  return source ? source() : std::chrono::system_clock::now();
}

void AdClock::set_source(Source source) {
  installed_source() = std::move(source);
}

}  // namespace sk
