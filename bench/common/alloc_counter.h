#pragma once
// Counts the heap allocations the program makes: a benchmark that links this file replaces the
// global operator new, so every allocation of the game's code passes through the count.
#include <cstdint>

namespace sk::bench {

/// Allocations made through operator new since the program started.
std::uint64_t allocation_count();

/// Allocations made between its construction and `count()`.
class AllocationWatch {
 public:
  AllocationWatch() : start_(allocation_count()) {}
  std::uint64_t count() const { return allocation_count() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace sk::bench
