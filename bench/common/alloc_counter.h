#pragma once
// Counts the heap allocations the program makes. A benchmark that links this file counts every
// call into the C allocator (malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign,
// valloc, pvalloc), which is where operator new, the standard library, SQLite and Bullet all end
// up; the blocks Bullet's allocator takes for itself come through the count as well. Under the
// sanitizers, whose runtime owns malloc, only operator new and Bullet's blocks are counted.
#include <cstdint>

namespace sk::bench {

/// Allocations made since the program started.
std::uint64_t allocation_count();

/// Whether the count sees the C allocator itself, or only operator new and Bullet's blocks.
bool counts_c_allocator();

/// While on, each counted allocation (or each `every`th, to sample a long run) prints its call
/// stack to stderr: the way to find what a frame that should allocate nothing allocated.
/// Resolve the "(+0x...)" offsets with addr2line.
void trace_allocations(bool on, std::uint64_t every = 1);

/// Allocations made between its construction and `count()`.
class AllocationWatch {
 public:
  AllocationWatch() : start_(allocation_count()) {}
  std::uint64_t count() const { return allocation_count() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace sk::bench
