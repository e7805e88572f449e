#pragma once
// Owning handles for SQLite connections and statements, for the store's own sources only.
#include <memory>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace sk::sqlite {

/// Long enough to ride out another process's commit, short enough not to freeze the game.
inline constexpr int kBusyTimeoutMs = 1000;

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

/// The statement compiled from `sql`, or null with the reason in `error`. `flags` takes
/// SQLITE_PREPARE_PERSISTENT for a statement kept for the store's lifetime.
inline Statement prepare(sqlite3* db, std::string_view sql, std::string& error,
                         unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  return Statement(raw);
}

/// Binds a text without copying; the bytes must outlive the next step. An empty view may have
/// no data pointer, which SQLite would bind as NULL rather than as the empty text.
inline int bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* bytes = text.empty() ? "" : text.data();
  return sqlite3_bind_text(statement, index, bytes, static_cast<int>(text.size()), SQLITE_STATIC);
}

/// Clears a statement's state when it goes out of scope, so a cached statement never holds a
/// read lock or a dangling binding between calls.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace sk::sqlite
