#pragma once
// Writing a file of the game whole or not at all: a reader, a crash or a power cut meets the
// old content or the new, never half of it, and never a file elsewhere through a link.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

/// After the rename: `kept` syncs the folder so that a power cut cannot undo it; `replaceable`
/// leaves that to the system, for a file the game writes anew each run (a power cut soon after
/// may then bring back the old one, whole).
enum class RenameSync { kept, replaceable };

/// Writes `bytes` to `file` through a fresh temporary file beside it ("<name>.writing", or
/// "<name>.writing-N" when an earlier one is left there), made so that it never opens an
/// existing file or follows a link; syncs it, renames it over `file` and, as `rename_sync`
/// says, syncs the folder. A link at `file` is replaced by the file, never followed. The error
/// message (naming the file), or nothing on success; on failure `file` is as it was and no
/// temporary file stays.
std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 std::string_view bytes,
                                                 RenameSync rename_sync = RenameSync::kept);

}  // namespace sk
