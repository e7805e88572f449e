// How the crash harness reads what a stopped game committed and compares it with the files
// after the kill.
#include <sqlite3.h>

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "crash/database_dump.h"
#include "crash/dump_comparison.h"

namespace sk::crash {
namespace {

// One connection to a file, as the game holds it.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void run(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "") << " in " << sql;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A shop's snapshot as the game writes it: JSON over many lines.
std::string snapshot_json(int cash) {
  std::string json = "{\n";
  for (int shelf = 0; shelf < 50; ++shelf)
    json += fmt::format("  \"shelf_{}\": {{\"count\": {}}},\n", shelf, cash + shelf);
  return json + "  \"end\": true\n}";
}

TEST(CrashReading, ASnapshotWrittenOverIsOneChangedRow) {
  sk::test::TempDir dir;
  const auto file = dir / "saves.sqlite3";
  Connection game(file);
  game.run("CREATE TABLE snapshots (name TEXT PRIMARY KEY, body TEXT)");
  game.run(fmt::format("INSERT INTO snapshots VALUES ('grocery', '{}')", snapshot_json(1)));
  game.run("INSERT INTO snapshots VALUES ('electronics', 'a\\b')");
  const std::string old_snapshot = dump_live(file).text;
  game.run(
      fmt::format("UPDATE snapshots SET body = '{}' WHERE name = 'grocery'", snapshot_json(2)));
  const std::string new_snapshot = dump_live(file).text;

  EXPECT_EQ(rows_differing(old_snapshot, old_snapshot), 0);
  EXPECT_EQ(rows_differing(old_snapshot, new_snapshot), 1);
}

// A game stopped in the middle of a write that has already reached the file: its journal
// holds the pages as they were committed.
struct StoppedWrite {
  const char* name;
  bool committed_before;  // a first commit made the file before the write
};

class CrashReadingStopped : public testing::TestWithParam<StoppedWrite> {};

TEST_P(CrashReadingStopped, ReadsWhatWasCommittedThroughARecoveredCopy) {
  sk::test::TempDir dir;
  const auto file = dir / "saves.sqlite3";
  Connection game(file);
  game.run("PRAGMA journal_mode = DELETE");
  game.run("PRAGMA cache_size = 2");
  if (GetParam().committed_before) {
    game.run("CREATE TABLE snapshots (name TEXT PRIMARY KEY, body TEXT)");
    game.run("INSERT INTO snapshots VALUES ('grocery', 'kept')");
  }
  const std::string committed = dump_live(file).text;
  game.run("BEGIN");
  if (!GetParam().committed_before)
    game.run("CREATE TABLE snapshots (name TEXT PRIMARY KEY, body TEXT)");
  // More pages than the cache holds, so the change is written to the file before it commits.
  for (int i = 0; i < 200; ++i)
    game.run(fmt::format("INSERT INTO snapshots VALUES ('shop {}', '{}')", i, snapshot_json(i)));
  std::error_code error;
  ASSERT_TRUE(std::filesystem::exists(dir / "saves.sqlite3-journal", error));

  const DatabaseDump read = dump_committed(file, dir / "scratch");
  EXPECT_EQ(read.error, "");
  EXPECT_TRUE(read.read_from_copy);
  EXPECT_EQ(read.text, committed);
  game.run("ROLLBACK");
}

INSTANTIATE_TEST_SUITE_P(Journals, CrashReadingStopped,
                         testing::Values(StoppedWrite{"while_the_file_is_made", false},
                                         StoppedWrite{"in_a_later_write", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CrashReading, AFileNoOneHoldsIsReadLive) {
  sk::test::TempDir dir;
  const auto file = dir / "store.sqlite3";
  {
    Connection game(file);
    game.run("CREATE TABLE keys (name TEXT, value)");
    game.run("INSERT INTO keys VALUES ('Totalcash', 12.5)");
  }
  const DatabaseDump read = dump_committed(file, dir / "scratch");
  EXPECT_EQ(read.error, "");
  EXPECT_FALSE(read.read_from_copy);
  EXPECT_EQ(stored_value(read.text, "Totalcash"), "float 12.5");
  EXPECT_EQ(dump_committed(dir / "none.sqlite3", dir / "scratch").text, "absent");
}

}  // namespace
}  // namespace sk::crash
