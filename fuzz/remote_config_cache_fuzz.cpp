// The cached answer, remote_config.cache.json, of any bytes, read as a start without the
// server reads it: a good cache is used, a bad one is logged and kept aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_fetch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = sk::fuzz::fetch_with_only("remote_config.cache.json", data, size);
  if (answer.origin == sk::ConfigOrigin::server) std::abort();  // there is no server here
  if (answer.origin == sk::ConfigOrigin::defaults && !answer.values.empty()) std::abort();
  return 0;
}
