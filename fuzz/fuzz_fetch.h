#pragma once
// One fetch of the remote configuration from a data folder holding only the file given, read
// as the game reads it at start, with its log kept quiet.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_folder.h"
#include "monetisation/services_settings.h"
#include "platform/services/log.h"

namespace sk::fuzz {

inline RemoteConfigAnswer fetch_with_only(std::string_view name, const std::uint8_t* data,
                                          std::size_t size) {
  write_alone(name, std::string_view(reinterpret_cast<const char*>(data), size));
  LogCapture quiet;
  return read_remote_config_answer(default_services_settings(scratch_folder()).remote_config);
}

}  // namespace sk::fuzz
