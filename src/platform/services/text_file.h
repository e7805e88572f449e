#pragma once
// Reading a whole file of the game's (content, settings) into memory, no larger than it may be.
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/services/json_text.h"
#include "platform/services/result.h"

namespace sk {

/// The bytes of `file`; an Error saying why not ("cannot be read", or its size when it holds
/// more than `max_bytes`, which is never read into memory). The message leaves the file's name
/// to the caller.
Result<std::string> read_text_file(const std::filesystem::path& file,
                                   std::size_t max_bytes = JsonLimits{}.max_bytes);

}  // namespace sk
