#pragma once
// The host the game runs on, as the platform layer reports it. Ads that need a device are
// skipped in the one desktop development environment; everywhere else they run.

namespace sk {

/// Process-wide host platform code. Main thread only.
class HostPlatform {
 public:
  /// The desktop development environment: the one host on which the device check fails.
  static constexpr int kDevelopmentDesktop = 0;
  /// A device: a phone, or the desktop game itself. The code at process start.
  static constexpr int kDevice = 1;

  static int code();
  /// Front ends set `kDevelopmentDesktop` only when a setting asks for it; tests set any code.
  static void set_code(int code);
  /// The device check: passes for every code but `kDevelopmentDesktop` (always on a phone).
  static bool is_device() { return code() != kDevelopmentDesktop; }
};

}  // namespace sk
