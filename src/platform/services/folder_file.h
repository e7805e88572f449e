#pragma once
// A setting that names a file of the game (a cache, an answer) names it inside the folder the
// setting belongs to: never elsewhere on the machine, whatever the settings file says.
#include <filesystem>
#include <string_view>

#include "platform/services/result.h"

namespace sk {

/// `name` as a file inside `folder`: a relative path that stays in the folder ("cache/x.json";
/// no absolute path, no ".." that leads out) and goes through no link there (neither a
/// folder on the way nor the file itself). An Error saying why not, quoting `name`.
Result<std::filesystem::path> file_inside(const std::filesystem::path& folder,
                                          std::string_view name);

}  // namespace sk
