// A services.json of any bytes in a data folder, read as the game reads it at start: bad input
// is refused with a message and the defaults used, and no file it names lies outside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_folder.h"
#include "monetisation/services_settings.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sk::fuzz::write_alone(sk::kServicesSettingsFile,
                        std::string_view(reinterpret_cast<const char*>(data), size));
  sk::LogCapture quiet;
  const sk::ServicesSettings settings = sk::read_services_settings(sk::fuzz::scratch_folder());
  if (!sk::fuzz::lies_inside(settings.remote_config.answer_file) ||
      !sk::fuzz::lies_inside(settings.remote_config.cache_file))
    std::abort();
  return 0;
}
