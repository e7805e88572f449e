#pragma once
// Where the game keeps its files between runs.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

/// Name of the store's file inside the data folder.
inline constexpr std::string_view kStoreFileName = "store.sqlite3";

/// Reads one environment setting; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// The data folder: the `--data-dir` value when given, else STOREKEEPER_DATA_DIR, else
/// $XDG_DATA_HOME/storekeeper, else $HOME/.local/share/storekeeper. Empty values count as not
/// set, and so do relative XDG_DATA_HOME and HOME values, as the XDG rules ask. With none of
/// them, the folder "storekeeper" under the current one, with a warning.
std::filesystem::path resolve_data_dir(std::optional<std::string> command_line_value,
                                       const EnvironmentLookup& environment);

/// The same, reading the process's environment.
std::filesystem::path resolve_data_dir(std::optional<std::string> command_line_value);

}  // namespace sk
