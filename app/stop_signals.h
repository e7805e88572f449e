#pragma once
// SIGTERM and SIGINT (a logout, a kill, Ctrl-C) end a run at the end of its frame, with the
// day kept, rather than where it stands. The handler only notes the signal; the front ends
// read it after each frame.
#include <signal.h>

#include <atomic>

namespace sk {

inline std::atomic<int> caught_stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

extern "C" inline void note_stop_signal(int signal) {
  caught_stop_signal.store(signal, std::memory_order_relaxed);
}

/// From now on the first SIGTERM and the first SIGINT are noted, not fatal; a second of the
/// same kind, for a run that will not end, ends it at once as before.
inline void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = note_stop_signal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

/// The stop signal caught, or 0.
inline int stop_signal() {
  return caught_stop_signal.load(std::memory_order_relaxed);
}

/// "SIGTERM", "SIGINT".
inline const char* stop_signal_name(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

/// The shell's convention: 128 plus the signal's number (130 for SIGINT, 143 for SIGTERM).
inline int stop_exit_code(int signal) {
  return 128 + signal;
}

}  // namespace sk
