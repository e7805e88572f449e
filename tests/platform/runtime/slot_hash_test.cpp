// Slot hashes as the handle maps use them, at the width of a 64-bit desktop and of a 32-bit
// phone or browser: slots that differ in any part, the generation included, hash apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

#include "platform/runtime/handle.h"

namespace sk::test {
namespace {

struct Pair {
  const char* name;
  SlotId a;
  SlotId b;
};

TEST(SlotHash, SlotsThatDifferOnlyInOnePartHashApartAtBothWidths) {
  const Pair cases[] = {
      {"the next generation of a slot", {7, 1}, {7, 2}},
      {"the generation's high bit", {7, 1}, {7, 1u | (1u << 31)}},
      {"the index's high bit", {1u << 31, 3}, {0, 3}},
      {"index and generation swapped", {1, 2}, {2, 1}},
      {"index equal to generation", {5, 5}, {7, 7}},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(slot_hash<std::uint32_t>(c.a), slot_hash<std::uint32_t>(c.b));
    EXPECT_NE(slot_hash<std::uint64_t>(c.a), slot_hash<std::uint64_t>(c.b));
    EXPECT_NE(std::hash<SlotId>{}(c.a), std::hash<SlotId>{}(c.b)) << "as the maps hash them";
  }
}

TEST(SlotHash, AWorldsWorthOfSlotsHashApartIn32Bits) {
  // Slots reused over many generations, as a shop's customers come and go.
  std::unordered_set<std::uint32_t> seen;
  for (std::uint32_t index = 0; index < 64; ++index)
    for (std::uint32_t generation = 1; generation <= 64; ++generation)
      EXPECT_TRUE(seen.insert(slot_hash<std::uint32_t>({index, generation})).second)
          << "slot " << index << " generation " << generation;
}

}  // namespace
}  // namespace sk::test
