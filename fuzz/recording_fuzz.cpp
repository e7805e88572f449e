// A recording of any bytes, read as `--replay` reads it: a bad file is refused with the reason.
// The input is the file without its checksum, which is added here, so the fuzzer reaches the
// frames and hashes behind it rather than stopping at a checksum it cannot guess; a hostile
// file can compute it as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_folder.h"
#include "platform/replay/recording.h"
#include "platform/replay/state_hash.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  sk::StateHasher checksum;
  checksum.bytes(data, size);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((checksum.value() >> (8 * i)) & 0xFF);
  (void)sk::read_recording(sk::fuzz::write_alone("day.skr", bytes));
  return 0;
}
