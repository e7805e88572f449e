#pragma once
// What an SQLite file holds, as text that two readings can be compared by: every table of the
// file, its rows in order, each value with its type.
#include <filesystem>
#include <optional>
#include <string>

namespace sk::crash {

struct DatabaseDump {
  bool busy = false;            ///< the file was locked and could not be read now
  std::string error;            ///< why it could not be read otherwise; empty when it was
  std::string text;             ///< "absent" when there is no file; else the tables and their rows
  bool read_from_copy = false;  ///< read through a recovered copy, the live file being locked
};

/// Reads `file` as it stands, through the live log and its index, without changing anything:
/// what another process sees committed at this moment.
DatabaseDump dump_live(const std::filesystem::path& file);

/// Copies `file` and its logs to `scratch` and reads the copy as a fresh process would, with
/// the log replayed; the original is left as it is.
DatabaseDump dump_as_reopened(const std::filesystem::path& file,
                              const std::filesystem::path& scratch);

/// What was committed in `file` at this moment: read live when another process may, else
/// (a lock held, a journal left that a reader may not replay) through a copy in `scratch`
/// recovered as the next start would recover it.
DatabaseDump dump_committed(const std::filesystem::path& file,
                            const std::filesystem::path& scratch);

/// The integrity check of the copy in `scratch` made by the last `dump_as_reopened`.
std::string integrity_of_copy(const std::filesystem::path& file,
                              const std::filesystem::path& scratch);

/// The value of `key` in a dump of the store, as the dump wrote it ("float 12.5"), if present.
std::optional<std::string> stored_value(const std::string& dump, const std::string& key);

}  // namespace sk::crash
