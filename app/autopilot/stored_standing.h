#pragma once
// After the run: a shop's cash and level as its store file holds them, read as the next start
// will read them.
#include <filesystem>
#include <optional>

#include "core/mode.h"

namespace sk::autopilot {

struct Standing {
  double cash = 0.0;
  int level = 0;
  int level_tenths = 0;  // of the level bar
};

/// The standing of `mode` in the store `file` (opened read-only, once the game has let go of
/// it); nothing when the file is missing or cannot be read.
std::optional<Standing> stored_standing(const std::filesystem::path& file, Mode mode);

}  // namespace sk::autopilot
