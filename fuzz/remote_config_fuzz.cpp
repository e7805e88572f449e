// The server's answer, remote_config.json, of any bytes, fetched as the game fetches it: a good
// answer is used and cached, a bad one is logged and kept aside, and the switches stay off.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_fetch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = sk::fuzz::fetch_with_only("remote_config.json", data, size);
  if (answer.origin != sk::ConfigOrigin::server && !answer.values.empty()) std::abort();
  return 0;
}
