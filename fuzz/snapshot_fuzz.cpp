// A snapshot body of any bytes, restored into the grocery shop the way the save game restores
// it as the scene opens, then played for a frame. Bad entries are left out with a message. The
// shop is loaded once per world (the slow part), so restored objects add up until the next.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_world.h"
#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_reader.h"
#include "platform/services/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sk::fuzz::FuzzWorld worlds;
  static sk::SceneInfo shop;
  sk::World& world = worlds.next();
  if (worlds.is_new()) {
    auto scene = world.scenes().load("GamePlay");
    if (!scene) __builtin_trap();  // the shipped shop always loads
    shop = scene.value();
  }
  auto doc = sk::parse_json_text(std::string_view(reinterpret_cast<const char*>(data), size),
                                 sk::kSnapshotJsonLimits);
  if (!doc) return 0;
  (void)sk::restore_snapshot(world, shop, doc.value(), "fuzz");
  world.tick(1.0 / 60.0);
  return 0;
}
