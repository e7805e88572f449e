// A snapshot body of any bytes, restored into the grocery shop the way the save game restores
// it as the scene opens, then played for a frame. Bad entries are left out with a message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_world.h"
#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_reader.h"
#include "platform/services/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sk::fuzz::FuzzWorld worlds;
  sk::World& world = worlds.next();
  auto doc = sk::parse_json_text(std::string_view(reinterpret_cast<const char*>(data), size),
                                 sk::kSnapshotJsonLimits);
  if (!doc) return 0;
  auto scene = world.scenes().load("GamePlay");
  if (!scene) __builtin_trap();  // the shipped shop always loads
  (void)sk::restore_snapshot(world, scene.value(), doc.value(), "fuzz");
  world.tick(1.0 / 60.0);
  return 0;
}
