/*
 * One unsynchronised int holds the host code that the device check reads.
 */
#include "platform/services/host_platform.h"

namespace sk {
namespace {
int g_code = HostPlatform::kDevice;
}  // namespace

int HostPlatform::code() {
  return g_code;
}

void HostPlatform::set_code(int code) {
  g_code = code;
}

}  // namespace sk
