/*
 * Keeps the process-wide push messaging service in one shared slot that starts as, and falls back
 * to, a null service, so callers of push_messaging() need no null check. It also turns dependency
 * statuses into text.
 */
#include "platform/services/push_messaging.h"

#include <utility>

namespace sk {
namespace {
// The static is built on first use, so the slot is ready even for a caller that runs during static
// initialization. It is returned by reference so that set_push_messaging can replace the pointer
// itself.
std::shared_ptr<PushMessaging>& installed() {
  static std::shared_ptr<PushMessaging> service = std::make_shared<NullPushMessaging>();
  return service;
}
}  // namespace

std::string_view dependency_status_name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::available:
      return "available";
    case DependencyStatus::unavailable_disabled:
      return "unavailable_disabled";
    case DependencyStatus::unavailable_invalid:
      return "unavailable_invalid";
    case DependencyStatus::unavailable_missing:
      return "unavailable_missing";
    case DependencyStatus::unavailable_permission:
      return "unavailable_permission";
    case DependencyStatus::unavailable_updating:
      return "unavailable_updating";
    case DependencyStatus::unavailable_update_required:
      return "unavailable_update_required";
    case DependencyStatus::unavailable_other:
      return "unavailable_other";
  }
  // Reached only by a value outside the enumerators, such as 42 cast to the type.
  return "unavailable_other";
}

// The callback is dropped uncalled, so a caller must not hold up other work until it runs.
void NullPushMessaging::check_and_fix_dependencies(std::function<void(DependencyStatus)>) {}
void NullPushMessaging::start() {}
void NullPushMessaging::dispatch_events(double) {}

PushMessaging& push_messaging() {
  return *installed();
}

void set_push_messaging(std::shared_ptr<PushMessaging> service) {
  installed() = service ? std::move(service) : std::make_shared<NullPushMessaging>();
}

}  // namespace sk
