/*
 * Supplies the memory behind Bullet's allocation hooks and recycles it through one free list per
 * size class. A request is rounded up to its class and served from that list if possible,
 * otherwise from the replaceable block source. A freed block finds its class again in the header
 * just before it, so no size has to be passed back. The lists, counts and source share one pool
 * behind a single mutex.
 */
#include "platform/physics/bullet_memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace sk {
namespace {

void* take_from_c(std::size_t size, std::size_t alignment) {
  void* block = nullptr;
  return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
}

void give_back_to_c(void* block) {
  std::free(block);
}

// Before each block Bullet gets: what size it was cut for, and where it came from.
struct alignas(16) Header {
  void* base;
  std::uint32_t size_class;
  std::uint32_t unused;
};
// Blocks start at least 16 bytes past their base, so a header of this size always fits in the gap.
static_assert(sizeof(Header) == 16);

// Small blocks in steps of 16 bytes, larger ones by powers of two; beyond that, or aligned
// wider than a header, a block is not kept.
constexpr std::size_t kStep = 16;
constexpr std::size_t kSteppedClasses = 64;    // up to 1 KiB
constexpr std::size_t kLargestKeptShift = 20;  // up to 1 MiB
// Classes 1 to 64 are the steps and 65 to 74 the powers of two from 2 KiB to 1 MiB; index 0 is
// kNotKept, which gives 75 entries.
constexpr std::size_t kClasses = kSteppedClasses + (kLargestKeptShift - 10) + 1;
constexpr std::uint32_t kNotKept = 0;

// Rounds up: 40 bytes give class 3 (48 bytes), and 1025 give a shift of 11, so class 65 (2 KiB).
// Size 0 would land on kNotKept, which is why callers pass at least 1.
std::uint32_t class_of(std::size_t size) {
  if (size <= kSteppedClasses * kStep)
    return static_cast<std::uint32_t>((size + kStep - 1) / kStep);
  const std::size_t shift = std::bit_width(size - 1);
  if (shift > kLargestKeptShift) return kNotKept;
  return static_cast<std::uint32_t>(kSteppedClasses + (shift - 10));
}

std::size_t bytes_of(std::uint32_t size_class) {
  if (size_class <= kSteppedClasses) return size_class * kStep;
  return std::size_t{1} << (size_class - kSteppedClasses + 10);
}

// Lies over the first bytes of a kept block, so the list needs no memory of its own and the header
// stays intact for the next use.
struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  // Called with the mutex held, so neither function may allocate or free through this pool.
  BulletBlockSource source{take_from_c, give_back_to_c};
  std::array<FreeBlock*, kClasses> free{};
  std::array<std::size_t, kClasses> free_count{};
  BulletMemoryUse use;
};

Pool& pool() {
  static Pool the_pool;
  return the_pool;
}

#if defined(SK_BULLET_MEMORY_PASS_THROUGH)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

void* take(std::size_t size, int alignment_asked) {
  Pool& p = pool();
  const std::size_t alignment =
      std::max<std::size_t>(alignof(Header), static_cast<std::size_t>(alignment_asked));
  // Blocks on the free lists are only sure to be aligned to 16, so a wider request bypasses them.
  const std::uint32_t size_class =
      kKeepBlocks && alignment == alignof(Header) ? class_of(std::max<std::size_t>(size, 1)) : 0;
  std::lock_guard lock(p.mutex);
  ++p.use.held;
  if (size_class != kNotKept) {
    if (FreeBlock* kept = p.free[size_class]) {
      p.free[size_class] = kept->next;
      --p.free_count[size_class];
      --p.use.kept;
      return kept;
    }
  }
  // The header sits just before the block, a whole alignment ahead so the block stays aligned.
  const std::size_t bytes = size_class != kNotKept ? bytes_of(size_class) : size;
  // 40 bytes at alignment 16 take 16 + 48 = 64 from the source; the full class size is reserved so
  // that any later request of the class fits.
  auto* base = static_cast<char*>(p.source.take(alignment + bytes, alignment));
  if (base == nullptr) {
    --p.use.held;
    return nullptr;
  }
  char* block = base + alignment;
  auto* header = reinterpret_cast<Header*>(block) - 1;
  // With an alignment of 64 the header is at base + 48, so the source's own pointer has to be
  // remembered for giving back.
  header->base = base;
  header->size_class = size_class;
  return block;
}

void give_back(void* block) {
  if (block == nullptr) return;
  Pool& p = pool();
  const Header& header = *(static_cast<Header*>(block) - 1);
  std::lock_guard lock(p.mutex);
  --p.use.held;
  if (header.size_class == kNotKept) {
    p.source.give_back(header.base);
    return;
  }
  auto* kept = static_cast<FreeBlock*>(block);
  kept->next = p.free[header.size_class];
  p.free[header.size_class] = kept;
  ++p.free_count[header.size_class];
  ++p.use.kept;
}

void* take_unaligned(std::size_t size) {
  return take(size, alignof(Header));
}

// Before every other object made at program start, so no Bullet block ever comes from
// Bullet's own allocator and goes back to this one.
struct Installer {
  Installer() { install_bullet_memory(); }
};
// 101 is the earliest priority open to programs; those up to 100 are reserved for the
// implementation.
__attribute__((init_priority(101))) const Installer g_installer;

}  // namespace

void install_bullet_memory() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(take_unaligned, give_back);
    btAlignedAllocSetCustomAligned(take, give_back);
    return true;
  }();
  static_cast<void>(installed);
}

void set_bullet_block_source(BulletBlockSource source) {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  p.source = source;
}

void keep_bullet_blocks(std::size_t size, std::size_t count) {
  if (!kKeepBlocks) return;
  const std::uint32_t size_class = class_of(std::max<std::size_t>(size, 1));
  if (size_class == kNotKept) return;
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  // Counts only free blocks, not those Bullet holds, and stops early without a report if the
  // source runs out.
  while (p.free_count[size_class] < count) {
    auto* base =
        static_cast<char*>(p.source.take(alignof(Header) + bytes_of(size_class), alignof(Header)));
    if (base == nullptr) return;
    char* block = base + alignof(Header);
    auto* header = reinterpret_cast<Header*>(block) - 1;
    header->base = base;
    header->size_class = size_class;
    auto* kept = reinterpret_cast<FreeBlock*>(block);
    kept->next = p.free[size_class];
    p.free[size_class] = kept;
    ++p.free_count[size_class];
    ++p.use.kept;
  }
}

BulletMemoryUse bullet_memory_use() {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  return p.use;
}

}  // namespace sk
