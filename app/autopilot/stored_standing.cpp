/*
 * Reads one mode's cash, level and level bar from a SQLite store opened read-only. A small wrapper
 * holds the connection and one prepared SELECT, which is bound anew for each key. The first
 * failure sets a flag, and later reads then return their fallbacks. The caller makes its reads
 * first and checks the flag once at the end, so a failure in one of them yields no standing, while
 * an absent key only yields its fallback.
 */
#include "app/autopilot/stored_standing.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

#include "core/money.h"
#include "core/stored_keys.h"

namespace sk::autopilot {
namespace {

class ReadOnlyStore {
 public:
  explicit ReadOnlyStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "SELECT type, value FROM entries WHERE key = ?", -1, &select_,
                           nullptr) != SQLITE_OK)
      failed_ = true;
  }
  ~ReadOnlyStore() {
    // The statement goes before its connection, since sqlite3_close refuses while a statement is
    // open. Both calls accept null, so a half-failed constructor is cleaned up too.
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  ReadOnlyStore(const ReadOnlyStore&) = delete;
  ReadOnlyStore& operator=(const ReadOnlyStore&) = delete;

  bool failed() const { return failed_; }

  /// The value of `key` when it holds `type` ("int", "float"), else `fallback`, as the game
  /// reads it.
  double number(const std::string& key, const char* type, double fallback) {
    if (failed_) return fallback;
    double value = fallback;
    // A stepped statement must be reset before another key can be bound to it.
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
      const auto* held = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
      const int storage = sqlite3_column_type(select_, 1);
      if (held != nullptr && std::string(held) == type &&
          (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT))
        value = sqlite3_column_double(select_, 1);
    } else if (rc != SQLITE_DONE) {
      failed_ = true;
    }
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  bool failed_ = false;
};

}  // namespace

std::optional<Standing> stored_standing(const std::filesystem::path& file, Mode mode) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  ReadOnlyStore store(file);
  const StoredKeys& k = keys_for(mode);
  Standing standing;
  standing.cash = dollars_of(cents_of(store.number(k.cash, "float", 0.0)));
  standing.level = static_cast<int>(store.number(k.level, "int", kFirstRunLevel));
  // The bar is kept as a 32-bit float in tenths, as the game reads it.
  const auto progress = static_cast<float>(store.number(k.level_progress, "float", 0.0));
  // Rounded, not cut: a product just under 7 still gives 7 tenths, where a cast would give 6.
  standing.level_tenths = static_cast<int>(std::lround(progress * 10.0f));
  if (store.failed()) return std::nullopt;
  return standing;
}

}  // namespace sk::autopilot
