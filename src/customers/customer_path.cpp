/*
 * Checks a route's points once as it wakes; an incomplete list is only logged here, and
 * `take_route` tests `complete()` again before copying the points to a follower.
 */
#include "customers/customer_path.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

bool CustomerPath::complete() const {
  return !waypoints.empty() &&
         std::all_of(waypoints.begin(), waypoints.end(), [](const ObjectRef& p) { return !!p; });
}

void CustomerPath::awake() {
  if (!complete())
    Log::error(fmt::format("{} on '{}': waypoints must list every route point", kTypeName,
                           game_object().name()));
}

void CustomerPath::visit(FieldVisitor& v) {
  v("waypoints", waypoints);
}

}  // namespace sk
