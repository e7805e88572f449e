// Long days played through the runner on a data disk of 3 MB of its own: when the game has
// closed, the store holds the cash and the level the summary reports, run after run.
#include <sqlite3.h>

#include <fstream>
#include <regex>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/runner.h"
#include "common/child_process.h"
#include "common/temp_dir.h"
#include "core/stored_keys.h"
#include "platform/store/data_dir.h"
#include "platform/store/full_disk.h"

namespace sk::test {
namespace {

// What the store holds under `key`, as text, read as the next run would find it.
std::string stored(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "(unreadable)";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &row, nullptr);
    sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(row) == SQLITE_ROW)
      value = sqlite3_column_type(row, 0) == SQLITE_FLOAT
                  ? fmt::format("{:.2f}", sqlite3_column_double(row, 0))
                  : std::to_string(sqlite3_column_int(row, 0));
    sqlite3_finalize(row);
  }
  sqlite3_close(db);
  return value;
}

// A day of 1,000 customers in the grocery: about 10,000 commits, far more than the disk
// would hold if the log kept them all.
void play_a_long_day_and_compare(const std::filesystem::path& data, int day) {
  const RunnerResult run =
      run_runner({"--data-dir", data.string(), "--mode", "grocery", "--customers", "1000", "--seed",
                  std::to_string(day), "--quiet"});
  const std::string when = fmt::format("day {}: ", day);
  require(run.exit_code == 0, when + "the runner ends well:\n" + run.out + run.err);
  require(run.out.find("store: ok; saves: ok") != std::string::npos,
          when + "everything is saved:\n" + run.out);
  std::smatch found;
  require(std::regex_search(run.out, found, std::regex("\n  cash ([0-9.]+), level ([0-9]+) \\(")),
          when + "the summary has the cash and the level:\n" + run.out);
  const StoredKeys& keys = keys_for(Mode::grocery);
  const std::filesystem::path store = data / kStoreFileName;
  require(
      stored(store, keys.cash) == found[1].str(),
      when + "the store holds the cash " + found[1].str() + ", not " + stored(store, keys.cash));
  require(
      stored(store, keys.level) == found[2].str(),
      when + "the store holds the level " + found[2].str() + ", not " + stored(store, keys.level));
}

TEST(SmallDisk, LongDaysOnAThreeMegabyteDiskKeepWhatThePlayerEarned) {
  TempDir disk_folder;
  TempDir marks;
  const std::filesystem::path no_disk = marks / "no-small-disk";
  in_child([&] {
    FullDisk disk(disk_folder.path(), FullDisk::Kind::real_where_possible, "3m");
    if (!disk.real()) {
      std::ofstream{no_disk};
      return;
    }
    const std::filesystem::path data = disk_folder / "shop";
    play_a_long_day_and_compare(data, 1);
    // The next run goes on from there and keeps its own day too.
    play_a_long_day_and_compare(data, 2);
  });
  if (std::filesystem::exists(no_disk))
    GTEST_SKIP() << "no small disk can be mounted here (no mount namespace of the test's own)";
}

}  // namespace
}  // namespace sk::test
