#include "common/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#include "platform/physics/bullet_memory.h"

// The C allocator is counted where the sanitizers leave it alone: their runtime replaces malloc
// itself, and a second replacement would hand their blocks to glibc.
#if defined(SK_COUNT_C_ALLOCATOR)
// glibc's own entry points, under the names it exports for allocators that wrap it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}
#endif

namespace sk::bench {
namespace {

std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
std::atomic<std::uint64_t> g_trace_every{1};
thread_local bool t_in_trace = false;

void print_call_stack() {
  if (t_in_trace) return;
  t_in_trace = true;
  void* frames[32];
  const int depth = backtrace(frames, 32);
  static constexpr char kHeader[] = "-- allocation\n";
  [[maybe_unused]] const auto written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
  // Skips this function and the counter's own frame.
  if (depth > 2) backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
  t_in_trace = false;
}

void count_one() {
  const std::uint64_t n = g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed) &&
      n % g_trace_every.load(std::memory_order_relaxed) == 0)
    print_call_stack();
}

void* aligned_block(std::size_t alignment, std::size_t size) {
#if defined(SK_COUNT_C_ALLOCATOR)
  return __libc_memalign(alignment, size);
#else
  void* block = nullptr;
  return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
#endif
}

void free_block(void* block) {
#if defined(SK_COUNT_C_ALLOCATOR)
  __libc_free(block);
#else
  std::free(block);
#endif
}

#if defined(SK_COUNT_C_ALLOCATOR)
bool is_power_of_two(std::size_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}
#endif

// Where Bullet's blocks come from, set before any physics world is made.
void* bullet_block(std::size_t size, std::size_t alignment) {
  count_one();
  return aligned_block(alignment, size);
}

[[maybe_unused]] const bool g_bullet_counted = [] {
  set_bullet_block_source({bullet_block, free_block});
  return true;
}();

// operator new goes to malloc; it counts itself only where malloc is not counted.
void* allocate(std::size_t size) {
#if !defined(SK_COUNT_C_ALLOCATOR)
  count_one();
#endif
  // malloc(0) may give null; operator new must not.
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
#if !defined(SK_COUNT_C_ALLOCATOR)
  count_one();
#endif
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

bool counts_c_allocator() {
#if defined(SK_COUNT_C_ALLOCATOR)
  return true;
#else
  return false;
#endif
}

void trace_allocations(bool on, std::uint64_t every) {
  g_trace_every.store(every != 0 ? every : 1, std::memory_order_relaxed);
  if (on) {
    // The first call loads the unwinder, which allocates: do it before the trace starts.
    void* frame[1];
    backtrace(frame, 1);
  }
  g_tracing.store(on, std::memory_order_relaxed);
}

}  // namespace sk::bench

#if defined(SK_COUNT_C_ALLOCATOR)
// The C allocator's entry points, each counted once and passed to glibc.
extern "C" {

void* malloc(std::size_t size) noexcept {
  sk::bench::count_one();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  sk::bench::count_one();
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
  // Growing or shrinking in place is still a call into the allocator; freeing is not counted.
  if (block == nullptr || size != 0) sk::bench::count_one();
  return __libc_realloc(block, size);
}

void free(void* block) noexcept {
  __libc_free(block);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  sk::bench::count_one();
  return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  sk::bench::count_one();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || !sk::bench::is_power_of_two(alignment)) return EINVAL;
  sk::bench::count_one();
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  sk::bench::count_one();
  return __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

void* pvalloc(std::size_t size) noexcept {
  sk::bench::count_one();
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return __libc_memalign(page, (size + page - 1) / page * page);
}

}  // extern "C"
#endif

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
