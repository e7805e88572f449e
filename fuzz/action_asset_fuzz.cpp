// An action asset of any bytes, built against the touch input system, then enabled and fed a
// touch: a bad asset is an error naming its place (in text safe to print), a good one works.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"
#include "platform/services/text_excerpt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sk::InputSystem system;
  auto asset = sk::InputActionAsset::from_json(
      system, std::string_view(reinterpret_cast<const char*>(data), size));
  // A refusal is printed: it never carries the file's raw bytes.
  if (!asset) {
    if (!sk::is_valid_utf8(asset.error())) __builtin_trap();
    return 0;
  }
  asset.value()->enable();
  system.touch_began(0, {100, 200});
  system.update();
  system.touch_ended(0, {100, 200});
  system.update();
  return 0;
}
