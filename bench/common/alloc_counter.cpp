/*
 * Takes over the program's global operator new and delete so that heap allocations can be counted.
 * The forms of new defined here end in one of two helpers, which add one to a shared atomic
 * counter and then ask malloc or aligned_alloc for the memory. The forms of delete hand the
 * pointer to free, which accepts memory from both. Frees leave the count alone, so a caller learns
 * the cost of a stretch of code by subtracting two readings.
 */
#include "common/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace sk::bench {
namespace {

std::atomic<std::uint64_t> g_allocations{0};

void* allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may give null; operator new must not.
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

// Rounds up to whole alignment units: 100 bytes at alignment 64 become 128, and 0 bytes become one
// unit of 64.
void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded != 0 ? rounded : align)) return p;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t allocation_count() {
  return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace sk::bench

// The replaceable global allocation functions ([new.delete]); the sized, nothrow and array
// forms all come here.
void* operator new(std::size_t size) {
  return sk::bench::allocate(size);
}
void* operator new[](std::size_t size) {
  return sk::bench::allocate(size);
}
// The helper reports failure by throwing; an exception leaving a noexcept function would end the
// program, so it becomes null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return sk::bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return sk::bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return sk::bench::allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return sk::bench::allocate_aligned(size, alignment);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
