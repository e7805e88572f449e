#include "platform/runtime/routine.h"

#include <array>
#include <new>

namespace sk {
namespace {

// Frames are rounded up to a class of 64 bytes; frames beyond the last class are rare and go
// to the heap directly.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
  FreeFrame* next;
};

// Freed frames of each size class, linked through their own first bytes, one set per thread
// (routines run on the thread of their world). Kept trivially destructible on purpose: a
// frame may be given back while statics are torn down, after any destructor would have run.
thread_local std::array<FreeFrame*, kClasses> t_free_frames{};

std::size_t class_of(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kClassBytes;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = class_of(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeFrame* frame = t_free_frames[c]) {
    t_free_frames[c] = frame->next;
    return frame;
  }
  return ::operator new((c + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = class_of(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  t_free_frames[c] = new (frame) FreeFrame{t_free_frames[c]};
}

}  // namespace sk
