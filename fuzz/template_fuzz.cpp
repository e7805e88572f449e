// A template file of any bytes, loaded by name as a scene field or a snapshot names it, then
// copied into a scene twice and played for a frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_content.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sk::fuzz::FuzzWorld worlds;
  sk::World& world = worlds.next();
  sk::fuzz::write_content("scenes/FuzzEmpty.json", R"({"objects": []})");
  sk::fuzz::write_content("templates/FuzzTemplate.json",
                          std::string_view(reinterpret_cast<const char*>(data), size));
  // A loader of its own, so the template is read again rather than found loaded.
  world.scenes().set_content_root(sk::fuzz::content_root());
  if (!world.scenes().load("FuzzEmpty")) return 0;
  auto prefab = world.scenes().loader().load_template("FuzzTemplate");
  if (!prefab) return 0;
  world.instantiate(prefab.value());
  world.instantiate(prefab.value(), {1, 0, 2}, {0, 0, 1, 0});
  world.tick(1.0 / 60.0);
  return 0;
}
