#pragma once
// Timed routines as C++20 coroutines:
//   Routine spawn() { while (true) { co_await wait_seconds(6); ... } }
//   start_routine(spawn(), "spawn");
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/services/std_compat.h"

namespace sk {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { none, seconds, frame } kind = Kind::none;
  double seconds = 0.0;
};

/// A timed routine. Owned by the world's scheduler once started; a Routine that is never
/// started is destroyed unrun.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    // Frames come from a pool of reused blocks: starting a routine allocates nothing once a
    // routine of its size has run before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// Awaiter: resume on the first frame at which `seconds` of game time have passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::seconds, seconds};
  }
  void await_resume() const noexcept {}
};

/// Awaiter: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::frame, 0.0};
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) {
  return {seconds};
}
inline NextFrame next_frame() {
  return {};
}

}  // namespace sk
