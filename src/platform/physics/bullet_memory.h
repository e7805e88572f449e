#pragma once
// Bullet's memory. Bullet frees and makes small blocks all the time in a running shop: its
// broad phase moves a body's tree node from one tree to the other each time the body starts or
// stops moving, and the bookkeeping of two things that meet comes and goes with the meeting.
// Every block Bullet frees is kept by its size and handed out again, so once the busiest moment
// has passed the physics asks the heap for nothing more. Installed before any Bullet object is
// made (at program start); under the sanitizers every block goes back at once, so they see
// each one.
#include <cstddef>

namespace sk {

/// Puts the keeping allocator in Bullet's hooks; done at program start, before any Bullet
/// object, and a no-op after. A physics world calls it too, which keeps it in every program
/// that makes one.
void install_bullet_memory();

/// Where Bullet's new blocks come from, `alignment` a power of two of at least 16, and where
/// the blocks too large to keep go back; by default the C allocator.
struct BulletBlockSource {
  void* (*take)(std::size_t size, std::size_t alignment);
  void (*give_back)(void* block);
};

/// Sets where new blocks come from (a benchmark counts them). Only before any physics is made:
/// blocks go back where they came from.
void set_bullet_block_source(BulletBlockSource source);

/// Makes sure at least `count` blocks big enough for `size` bytes are kept ready, so the first
/// busy moment of a world finds them.
void keep_bullet_blocks(std::size_t size, std::size_t count);

/// Blocks Bullet holds now, and those kept for it to use again.
struct BulletMemoryUse {
  std::size_t held = 0;
  std::size_t kept = 0;
};
BulletMemoryUse bullet_memory_use();

}  // namespace sk
