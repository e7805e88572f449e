#pragma once
// Reading, writing and poking at store files from the tests, behind the store's back.
#include <filesystem>
#include <string>
#include <string_view>

namespace sk::test {

std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, std::string_view bytes);

/// Runs `sql` on the database at `file` through a connection of its own; fails the test on an
/// error. Returns the first column of the last row, if any.
std::string run_sql(const std::filesystem::path& file, std::string_view sql);

/// Removes `file` and its SQLite companions.
void remove_with_companions(const std::filesystem::path& file);

/// `file` with `suffix` appended to its name.
std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix);

}  // namespace sk::test
