#pragma once
// Real-world time for the app-open ad's expiry: the one place the game reads the wall clock.
// It is a point in time, not a local time of day, so a daylight-saving change neither
// stretches nor shortens an ad's life.
#include <chrono>
#include <functional>

namespace sk {

class AdClock {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using duration = std::chrono::system_clock::duration;
  using Source = std::function<time_point()>;

  /// The current time from the source; the system clock unless one is set.
  static time_point now();
  /// Replaces the source (tests set a fixed time); an empty source is the system clock again.
  static void set_source(Source source);
};

}  // namespace sk
