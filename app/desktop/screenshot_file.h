#pragma once
// The player's screenshots (F12): PNG files in the game's own pictures folder, each under a
// new name with the date and time, never over one already there.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace sk::desktop {

/// $XDG_DATA_HOME/storekeeper/screenshots, else ~/.local/share/storekeeper/screenshots;
/// nothing when neither is set.
std::optional<std::filesystem::path> screenshot_folder();

/// "storekeeper-2027-01-04_08-15-02.png" for a picture taken at `when` (local time); from the
/// second of the same second on, "-2", "-3" before the ".png".
std::string screenshot_name(const std::tm& when, int nth);

/// Writes `png` as a new file in `folder` (made when missing) named for `when`, taking the
/// next free name rather than writing over a file or through a link. The file, or why not.
Result<std::filesystem::path> save_new_screenshot(const std::filesystem::path& folder,
                                                  const std::tm& when, std::string_view png);

/// `file` as a player reads it: the home folder written as "~".
std::string shown_path(const std::filesystem::path& file);

}  // namespace sk::desktop
