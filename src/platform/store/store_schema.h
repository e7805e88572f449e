#pragma once
// The layout of a store file on disk, and the check that an existing file has it.
#include <string>

struct sqlite3;

namespace sk::store_schema {

/// Marks a file as a Storekeeper store ("SKST"), so a foreign database is never taken for one.
inline constexpr int kApplicationId = 0x534B5354;
/// Layout version written in the file; a later layout raises it.
inline constexpr int kVersion = 1;

enum class Verdict {
  valid,        ///< a store of this layout: use it as it is
  empty,        ///< a database with nothing in it yet: create the layout in it
  damaged,      ///< not a store, a foreign database or a broken one: keep it aside
  unavailable,  ///< could not be read just now (locked, out of memory): leave it alone
};

struct Check {
  Verdict verdict = Verdict::valid;
  std::string problem;  ///< what is wrong, for the log; empty when valid or empty
};

/// Reads the file behind `db` without changing it: integrity, owner mark, version and tables.
Check check(sqlite3* db);

/// Creates the layout in an empty database in one transaction; returns the failure, or an
/// empty text on success.
std::string create(sqlite3* db);

}  // namespace sk::store_schema
