// A recording of any bytes, read as `--replay` reads it: a bad file is refused with the reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_folder.h"
#include "platform/replay/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file =
      sk::fuzz::write_alone("day.skr", std::string_view(reinterpret_cast<const char*>(data), size));
  (void)sk::read_recording(file);
  return 0;
}
