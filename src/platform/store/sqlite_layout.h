#pragma once
// What an SQLite file of ours holds (owner mark, layout version, one table), and the check
// that an existing file has it. The store and the save database each name their own.
#include <span>
#include <string>
#include <string_view>

struct sqlite3;

namespace sk {

/// An earlier layout of the one table that files of the game may still hold: still a valid
/// file, moved to the current layout when it is next opened for writing.
struct SqliteEarlierLayout {
  int version = 1;                ///< the layout version such files carry
  std::string_view create_table;  ///< the table's CREATE text then
  std::string_view columns;       ///< the columns carried over, "key, type, value"
};

struct SqliteLayout {
  std::string_view log_name;     ///< starts each log line: "store", "save game"
  std::string_view good_file;    ///< what a file must be: "a valid store", "a save database"
  std::string_view memory_note;  ///< what keeping it in memory means for the player
  std::string_view read_only_note;
  int application_id = 0;  ///< marks a file as ours, so a foreign database is never taken for it
  int version = 1;         ///< layout version written in the file; a later layout raises it
  std::string_view table;  ///< the one table
  /// Its CREATE text, compared word for word with what SQLite keeps, so any other shape of a
  /// table of the same name is caught.
  std::string_view create_table;
  /// Layouts files written by earlier versions may have; none by default.
  std::span<const SqliteEarlierLayout> earlier = {};
};

namespace sqlite_layout {

enum class Verdict {
  valid,         ///< a file of this layout: use it as it is
  empty,         ///< a database with nothing in it yet: create the layout in it
  damaged,       ///< not ours, a foreign database or a broken one: keep it aside
  unavailable,   ///< could not be read just now (locked, out of memory): leave it alone
  inaccessible,  ///< the disk or folder refuses (full, read-only, permission): leave it alone
};

struct Check {
  Verdict verdict = Verdict::valid;
  std::string problem;  ///< what is wrong, for the log; empty when valid or empty
  /// For a valid file in one of the layout's earlier layouts, which one; null otherwise.
  const SqliteEarlierLayout* earlier = nullptr;
  /// A read-only connection met a rollback journal left by a transaction that never ended,
  /// which only a writable one may roll back.
  bool hot_journal = false;
};

/// Reads the file behind `db` without changing it: the full integrity check (every page, every
/// key in order), owner mark, version and table.
Check check(sqlite3* db, const SqliteLayout& layout);

/// Creates the layout in an empty database in one transaction; returns the failure, or an
/// empty text on success.
std::string create(sqlite3* db, const SqliteLayout& layout);

/// Moves a file of layout `from` to the current layout in one transaction: the table is made
/// anew with its rows and the version raised. On failure nothing changes and the reason is
/// returned; an empty text on success.
std::string upgrade(sqlite3* db, const SqliteLayout& layout, const SqliteEarlierLayout& from);

}  // namespace sqlite_layout
}  // namespace sk
