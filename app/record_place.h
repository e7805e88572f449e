#pragma once
// A recording is written when the game ends: its place is checked before the game starts, so
// a whole game is not played for a file that cannot be written.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace sk {

/// Why a recording cannot be written to `file`, or empty when it can: a file (new, or one to
/// replace) in a folder that is there and takes new files.
inline std::string record_place_problem(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file, error);
  if (std::filesystem::is_directory(status)) return "'" + file.string() + "' is a folder";
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return "'" + file.string() + "' is not a plain file";
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, error))
    return "the folder '" + folder.string() + "' of '" + file.string() + "' is not there";
  // The file is written beside itself and renamed over: the folder must take new files.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder '" + folder.string() + "' cannot be written: " + std::strerror(errno);
  return {};
}

}  // namespace sk
