#pragma once
// How two dumps of one file differ, row by row: a row is one line of a dump, whatever its
// values hold (a snapshot's JSON included), so a row that changed counts once.
#include <string>

namespace sk::crash {

/// Rows in one dump and not the other, or the other way round; a changed row counts once.
int rows_differing(const std::string& a, const std::string& b);

}  // namespace sk::crash
