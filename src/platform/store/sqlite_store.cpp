#include "platform/store/sqlite_store.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/services/damaged_file.h"
#include "platform/services/durable_storage.h"
#include "platform/services/log.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_room.h"

namespace sk {
namespace {

// decode() reads the value from column 1, so queries whose rows go to it must put type first and
// value second.
constexpr std::string_view kSelect = "SELECT type, value FROM entries WHERE key = ?1";
constexpr std::string_view kUpsert =
    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The names the file gives the value types, in the order of StoreValue's alternatives.
constexpr std::string_view kTypeNames[] = {"int", "float", "text"};
// Checks the count but not the order: bind_value() picks the name by variant index, so swapping
// two alternatives would still compile and label values wrongly.
static_assert(std::variant_size_v<StoreValue> == std::size(kTypeNames));

// The view points into SQLite's own buffer and ends with the next step, reset or finalize of the
// statement. Text is fetched before its byte count, so that the count belongs to the UTF-8 form.
// NULL gives an empty view.
std::string_view column_text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

// The value in `row`, if it is one the game could have written under `type`.
std::optional<StoreValue> decode(sqlite3_stmt* row, std::string_view type) {
  const int storage = sqlite3_column_type(row, 1);
  if (type == "int" && storage == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return std::nullopt;
    return StoreValue(static_cast<int>(value));
  }
  // Files written before kept 32-bit floats here; every float is exactly a double, so those
  // read back as the very float written. No run of the game writes a value past the float
  // range (not even the cash, in whole cents), so such a value is malformed.
  if (type == "float" && storage == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 1);
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
    return StoreValue(value);
  }
  // SQLite keeps a NaN as NULL.
  if (type == "float" && storage == SQLITE_NULL)
    return StoreValue(std::numeric_limits<double>::quiet_NaN());
  if (type == "text" && storage == SQLITE_TEXT) return StoreValue(std::string(column_text(row, 1)));
  return std::nullopt;
}

int bind_value(sqlite3_stmt* statement, const StoreValue& value) {
  int rc = sqlite::bind_text(statement, 2, kTypeNames[value.index()]);
  if (rc != SQLITE_OK) return rc;
  return std::visit(
      [statement](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, int>) return sqlite3_bind_int(statement, 3, held);
        if constexpr (std::is_same_v<Held, double>) return sqlite3_bind_double(statement, 3, held);
        if constexpr (std::is_same_v<Held, std::string>)
          return sqlite::bind_text(statement, 3, held);
      },
      value);
}

// The keys whose values no run of the game could have written, with what each claims to be.
std::vector<std::pair<std::string, std::string>> malformed_entries(sqlite3* db) {
  std::vector<std::pair<std::string, std::string>> found;
  std::string error;
  const sqlite::Statement all = sqlite::prepare(db, "SELECT type, value, key FROM entries", error);
  if (!all) return found;
  while (sqlite3_step(all.get()) == SQLITE_ROW) {
    const std::string_view type = column_text(all.get(), 0);
    if (!decode(all.get(), type))
      found.emplace_back(std::string(column_text(all.get(), 2)), std::string(type));
  }
  return found;
}

}  // namespace

// Layout 1 checked the type with IN, for which SQLite builds and frees a temporary b-tree on
// every write: a write cost three times what the same write costs with the check spelt out.
constexpr SqliteEarlierLayout kStoreEarlierLayouts[] = {{
    .version = 1,
    .create_table = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, "
                    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), value) "
                    "WITHOUT ROWID",
    .columns = "key, type, value",
}};

// Existing files are compared with this CREATE text word for word, so changing even a space calls
// for a higher version and the old text among the earlier layouts. The names in its CHECK must
// match kTypeNames, or SQLite refuses the writes.
const SqliteLayout kStoreLayout{
    .log_name = "store",
    .good_file = "a valid store",
    .memory_note = "keeping the game's state in memory for this run, nothing will be saved",
    .read_only_note = "changes made in this run will not be saved",
    .application_id = 0x534B5354,  // "SKST"
    .version = 2,
    .table = "entries",
    // Keys are text; the type names what the value holds.
    .create_table =
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, "
        "type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'text'), value) "
        "WITHOUT ROWID",
    .earlier = kStoreEarlierLayouts,
};

StoreOpening SqliteStore::open(const std::filesystem::path& file) {
  SqliteFile opened = open_sqlite_file(file, kStoreLayout);
  StoreOpening result{nullptr, opened.outcome, std::move(opened.problem),
                      std::move(opened.damaged_copy)};
  if (opened.db) {
    std::string error;
    sqlite::Statement select =
        sqlite::prepare(opened.db.get(), kSelect, error, SQLITE_PREPARE_PERSISTENT);
    sqlite::Statement upsert =
        select ? sqlite::prepare(opened.db.get(), kUpsert, error, SQLITE_PREPARE_PERSISTENT)
               : nullptr;
    if (select && upsert) {
      set_aside_malformed(opened.db.get(), file, result);
      result.store.reset(new SqliteStore(file, opened.db.release()));
      result.store->select_ = select.release();
      result.store->upsert_ = upsert.release();
      return result;
    }
    result.outcome = StoreOpenOutcome::in_memory;
    result.problem = fmt::format("store {}: could not prepare its queries ({}); {}", file.string(),
                                 error, kStoreLayout.memory_note);
    Log::error(result.problem);
  }
  result.store.reset(new SqliteStore({}, nullptr));
  return result;
}

// A value of the wrong type reads as the game's default for its key; the store as it was is
// copied aside first, so the value is kept, and the key is dropped so the next start is clean.
void SqliteStore::set_aside_malformed(sqlite3* db, const std::filesystem::path& file,
                                      StoreOpening& opening) {
  const auto malformed = malformed_entries(db);
  if (malformed.empty()) return;
  std::string keys;
  for (const auto& [key, type] : malformed)
    keys += fmt::format("{}\"{}\" (not a valid {})", keys.empty() ? "" : ", ", key, type);
  const std::string what = fmt::format(
      "store {}: {} held a value of the wrong type; reading the default", file.string(), keys);
  const SetAside copy = copy_aside_damaged(file);
  std::string text;
  if (!copy.error.empty()) {
    // Without a copy the value stays where it is, read as the default.
    text = fmt::format("{}; left it in place, {}", what, copy.error);
  } else {
    text = fmt::format("{}; kept the store as it was as {}", what, copy.aside.string());
    std::string error;
    const sqlite::Statement drop = sqlite::prepare(db, "DELETE FROM entries WHERE key = ?1", error);
    for (const auto& entry : malformed) {
      if (!drop) break;
      sqlite::ResetOnExit reset(drop.get());
      if (sqlite::bind_text(drop.get(), 1, entry.first) != SQLITE_OK ||
          sqlite3_step(drop.get()) != SQLITE_DONE)
        break;
    }
    if (opening.damaged_copy.empty()) opening.damaged_copy = copy.aside;
  }
  Log::warning(text);
  opening.problem = opening.problem.empty() ? text : opening.problem + "\n" + text;
}

// name_ is built from file_, not from the moved-from parameter, which relies on file_ being
// declared first in the class.
SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), name_(file_.empty() ? "(in memory)" : file_.string()), db_(db) {}

SqliteStore::~SqliteStore() {
  close();
}

std::vector<std::string> SqliteStore::unsaved_keys() const {
  std::vector<std::string> keys;
  keys.reserve(unsaved_.size());
  for (const auto& entry : unsaved_) keys.push_back(entry.first);
  return keys;
}

std::size_t SqliteStore::save_waiting() {
  if (db_ != nullptr && !unsaved_.empty()) {
    sqlite::give_room_back(db_, SQLITE_FULL);
    save_unsaved();
  }
  return unsaved_.size();
}

std::vector<std::string> SqliteStore::close() {
  // A store in memory said so when it opened; it has nothing to let go of.
  if (db_ == nullptr) return {};
  save_waiting();
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  select_ = upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  std::vector<std::string> keys = unsaved_keys();
  if (!keys.empty())
    Log::error(fmt::format("store {}: {} value(s) not saved, lost when the game closes: {}", name_,
                           keys.size(), fmt::join(keys, ", ")));
  return keys;
}

int SqliteStore::get_int(std::string_view key, int fallback) const {
  return int_or(find(key), fallback);
}

float SqliteStore::get_float(std::string_view key, float fallback) const {
  return float_or(find(key), fallback);
}

double SqliteStore::get_double(std::string_view key, double fallback) const {
  return double_or(find(key), fallback);
}

std::string SqliteStore::get_string(std::string_view key, std::string_view fallback) const {
  return string_or(find(key), fallback);
}

void SqliteStore::set_int(std::string_view key, int value) {
  put(key, value);
}
void SqliteStore::set_float(std::string_view key, float value) {
  put(key, static_cast<double>(value));
}
void SqliteStore::set_double(std::string_view key, double value) {
  put(key, value);
}
void SqliteStore::set_string(std::string_view key, std::string_view value) {
  std::get<std::string>(text_).assign(value);
  put(key, text_);
}

// A malformed value, or one the file refused to read, counts as absent here, just as it does for
// the getters.
bool SqliteStore::has_key(std::string_view key) const {
  return find(key).has_value();
}

std::optional<StoreValue> SqliteStore::find(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  // Without a file the waiting writes are the whole store, so a miss there is final.
  if (db_ == nullptr) return std::nullopt;
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  std::optional<StoreValue> value;
  // A read the file refused is tried again next time; anything it answered is kept.
  if (read_row(key, value)) known_.emplace(std::string(key), value);
  return value;
}

bool SqliteStore::read_row(std::string_view key, std::optional<StoreValue>& value) const {
  value.reset();
  sqlite::ResetOnExit reset(select_);
  int rc = sqlite::bind_text(select_, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(select_);
  // No row is a successful answer: the value stays empty and find() caches the absence, sparing
  // later queries for that key.
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) {
    report_failure("read", key, rc);
    return false;
  }
  // This view is valid only while the row is current, so it is used up before the statement is
  // reset on return.
  const std::string_view type = column_text(select_, 0);
  value = decode(select_, type);
  if (!value)
    Log::warning(fmt::format("store {}: key \"{}\" holds a malformed {} value; reading the default",
                             name_, key, type));
  return true;
}

void SqliteStore::remember(std::string_view key, const StoreValue& value) {
  if (auto it = known_.find(key); it != known_.end())
    it->second = value;
  else
    known_.emplace(std::string(key), value);
}

void SqliteStore::put(std::string_view key, const StoreValue& value) {
  if (db_ != nullptr) {
    int rc = write_row(key, value);
    if (rc != SQLITE_DONE && sqlite::give_room_back(db_, rc)) rc = write_row(key, value);
    if (rc == SQLITE_DONE) {
      remember(key, value);
      if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
      if (failing_) save_unsaved();
      return;
    }
    report_failure("save", key, rc);
  }
  if (auto it = unsaved_.find(key); it != unsaved_.end())
    it->second = value;
  else
    unsaved_.emplace(std::string(key), value);
}

int SqliteStore::write_row(std::string_view key, const StoreValue& value) {
  sqlite::ResetOnExit reset(upsert_);
  int rc = sqlite::bind_text(upsert_, 1, key);
  if (rc == SQLITE_OK) rc = bind_value(upsert_, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  if (rc == SQLITE_DONE) request_durable_sync();
  return rc;
}

// A write got through after failures: save what waited. Quiet while the disk still refuses;
// once all is saved, the next outage is reported again.
void SqliteStore::save_unsaved() {
  std::size_t saved = 0;
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    // If "a" is saved and "b" refused, "b" and "c" stay waiting and failing_ stays set, so the
    // next successful put() tries them again.
    if (write_row(it->first, it->second) != SQLITE_DONE) return;
    // Copies the key and value into the cache before erase() destroys them.
    remember(it->first, it->second);
    it = unsaved_.erase(it);
    ++saved;
  }
  failing_ = false;
  Log::info(
      fmt::format("store {}: saving works again; saved {} value(s) kept in memory", name_, saved));
}

// Const because reads report too, hence the mutable flag. Three refused writes in a row give one
// log line.
void SqliteStore::report_failure(std::string_view action, std::string_view key, int rc) const {
  if (failing_) return;
  failing_ = true;
  Log::error(fmt::format(
      "store {}: could not {} \"{}\" ({}); keeping changes in memory until saving works again",
      name_, action, key, sqlite3_errstr(rc)));
}

void SqliteStore::visit_entries(
    const std::function<void(std::string_view key, const StoreValue& value)>& visit) const {
  // What the file holds, with the writes it has not taken yet over it.
  std::map<std::string, StoreValue, std::less<>> entries;
  if (db_ != nullptr) {
    std::string error;
    const sqlite::Statement all =
        sqlite::prepare(db_, "SELECT type, value, key FROM entries", error, 0);
    // A failed prepare skips the loop and is reported below like a failed step; rows read before a
    // failure are still visited.
    int rc = all ? sqlite3_step(all.get()) : SQLITE_ERROR;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(all.get())) {
      // A malformed value reads as missing, as it does key by key.
      std::optional<StoreValue> value = decode(all.get(), column_text(all.get(), 0));
      if (value)
        entries.insert_or_assign(std::string(column_text(all.get(), 2)), std::move(*value));
    }
    if (rc != SQLITE_DONE) report_failure("read every key", "", rc);
  }
  for (const auto& [key, value] : unsaved_) entries.insert_or_assign(key, value);
  // Visiting a local copy after the query is finalized lets the callback write to the store
  // without disturbing the iteration. The map also supplies the byte order of keys, as the query
  // asks for none.
  for (const auto& [key, value] : entries) visit(key, value);
}

}  // namespace sk
