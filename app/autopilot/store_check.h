#pragma once
// After the run: the store and the saves, as SQLite's own integrity check finds them.
#include <filesystem>
#include <string>

namespace sk::autopilot {

/// "ok" when `PRAGMA integrity_check` passes on `file` (opened read-only), "missing" when
/// there is no such file, else what the check or the opening reports.
std::string integrity_of(const std::filesystem::path& file);

}  // namespace sk::autopilot
