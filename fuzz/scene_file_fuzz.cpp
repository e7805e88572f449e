// A scene file of any bytes, loaded the way the scene flow loads a shipped scene, then played
// for a frame: the load is refused with a message naming the place, or the scene runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_content.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sk::fuzz::FuzzWorld worlds;
  sk::World& world = worlds.next();
  sk::fuzz::write_content("scenes/Fuzz.json",
                          std::string_view(reinterpret_cast<const char*>(data), size));
  if (world.scenes().load("Fuzz")) world.tick(1.0 / 60.0);
  return 0;
}
