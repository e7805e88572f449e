// A write-ahead log of any bytes, read the way the store reads a log left by an unfinished run
// before SQLite replays it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/write_ahead_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sk::WalReading reading =
      sk::read_write_ahead_log(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reading.replayed > reading.frames || reading.dropped != reading.frames - reading.replayed ||
      reading.dropped_commits > reading.dropped || reading.commits > reading.replayed ||
      (reading.unfinished_last_write && reading.dropped_commits != 1))
    std::abort();
  return 0;
}
