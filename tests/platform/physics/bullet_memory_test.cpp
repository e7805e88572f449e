// Bullet's memory: the blocks it frees are kept and handed out again, aligned as asked and
// whole, and the ones too large to keep go back at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/physics/bullet_memory.h"
#include "platform/physics/physics_world.h"

namespace sk::test {
namespace {

struct Request {
  std::size_t size;
  int alignment;
};

// Sizes at and across the edges of the kept sizes: the 16-byte steps, the powers of two, and
// one beyond the largest kept.
const std::vector<Request> kRequests = {
    {1, 16},    {16, 16},  {17, 16},   {1024, 16},    {1025, 16},
    {4096, 16}, {100, 64}, {300, 128}, {1 << 20, 16}, {(1 << 20) + 1, 16},
};

TEST(BulletMemory, EveryBlockIsAlignedAsAskedAndWhole) {
  std::vector<void*> blocks;
  for (const Request& r : kRequests) {
    SCOPED_TRACE(::testing::Message() << r.size << " bytes aligned to " << r.alignment);
    void* block = btAlignedAlloc(r.size, r.alignment);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(r.alignment),
              0u);
    std::memset(block, 0xA5, r.size);  // the sanitizers' build sees a short block here
    blocks.push_back(block);
  }
  // No block overlaps another: each still holds what was written into it.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
    EXPECT_EQ(bytes[0], 0xA5);
    EXPECT_EQ(bytes[kRequests[i].size - 1], 0xA5);
  }
  for (void* block : blocks) btAlignedFree(block);
}

TEST(BulletMemory, AFreedBlockIsHandedOutAgainForTheSameSize) {
  const BulletMemoryUse before = bullet_memory_use();
  void* first = btAlignedAlloc(48, 16);
  EXPECT_EQ(bullet_memory_use().held, before.held + 1);
  btAlignedFree(first);
  const BulletMemoryUse freed = bullet_memory_use();
  EXPECT_EQ(freed.held, before.held);
  if (freed.kept == before.kept) GTEST_SKIP() << "this build gives every block back at once";
  void* again = btAlignedAlloc(40, 16);  // the same 16-byte step
  EXPECT_EQ(again, first);
  EXPECT_EQ(bullet_memory_use().kept, freed.kept - 1);
  btAlignedFree(again);
}

TEST(BulletMemory, SparesKeptReadyAreHandedOutWithoutNewBlocks) {
  keep_bullet_blocks(200, 8);
  const BulletMemoryUse ready = bullet_memory_use();
  if (ready.kept < 8) GTEST_SKIP() << "this build gives every block back at once";
  keep_bullet_blocks(200, 8);  // already there: nothing more is taken
  EXPECT_EQ(bullet_memory_use().kept, ready.kept);
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(btAlignedAlloc(200, 16));
  EXPECT_EQ(bullet_memory_use().kept, ready.kept - 8);
  for (void* block : blocks) btAlignedFree(block);
}

TEST(BulletMemory, BlocksTooLargeToKeepGoBackAtOnce) {
  const BulletMemoryUse before = bullet_memory_use();
  void* large = btAlignedAlloc(3 << 20, 16);
  void* wide = btAlignedAlloc(64, 64);
  btAlignedFree(large);
  btAlignedFree(wide);
  EXPECT_EQ(bullet_memory_use().held, before.held);
  EXPECT_EQ(bullet_memory_use().kept, before.kept);
}

TEST(BulletMemory, AWorldGivesBackEverythingItHeld) {
  const std::size_t held = bullet_memory_use().held;
  {
    PhysicsWorld world;
    for (int i = 0; i < 20; ++i) {
      ColliderDef def;
      def.shape = sphere_shape(0.5f);
      def.pose.position = {static_cast<float>(i), 0.0f, 0.0f};
      world.create_collider(def);
    }
    world.step(0.1f);
    EXPECT_GT(bullet_memory_use().held, held);
  }
  EXPECT_EQ(bullet_memory_use().held, held);
}

}  // namespace
}  // namespace sk::test
