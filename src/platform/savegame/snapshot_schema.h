#pragma once
// The layout of the save database, and the check that an existing file has it.
#include <string>

#include "platform/store/store_schema.h"

struct sqlite3;

namespace sk::snapshot_schema {

/// Marks a file as Storekeeper's save database ("SKSV"), so a foreign one is never taken for it.
inline constexpr int kApplicationId = 0x534B5356;
/// Layout version written in the file; a later layout raises it.
inline constexpr int kVersion = 1;

using Verdict = store_schema::Verdict;
using Check = store_schema::Check;

/// Reads the file behind `db` without changing it: integrity, owner mark, version and table.
Check check(sqlite3* db);

/// Creates the layout in an empty database in one transaction; returns the failure, or an
/// empty text on success.
std::string create(sqlite3* db);

}  // namespace sk::snapshot_schema
