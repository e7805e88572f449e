// The SQLite store across runs: what one run writes, the next one reads.
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "store_test_files.h"
#include "store_value_cases.h"

namespace sk {
namespace {

// Writes through a store on a file in a temporary folder, then checks what a later opening, a
// separate SQLite connection or the file system finds there. Each test gets its own fixture and
// folder, so the first opening finds no file unless the test has put one there. Where a test plays
// two runs, the first StoreOpening leaves its scope, closing the store, before open() is called
// again on the same file_.
class SqliteStoreTest : public ::testing::Test {
 protected:
  StoreOpening open() { return SqliteStore::open(file_); }

  test::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file_ = dir_ / kStoreFileName;
};

TEST_F(SqliteStoreTest, NextRunReadsWhatThisRunWrote) {
  LogCapture log;
  {
    StoreOpening first = open();
    ASSERT_EQ(first.outcome, StoreOpenOutcome::created);
    for (const auto& c : test::value_cases()) test::write_value(*first.store, c.key, c.value);
    first.store->set_int("levelno", 1);
    // The same key twice, so the next run must find the later value, 2, and not the first.
    first.store->set_int("levelno", 2);
  }
  StoreOpening second = open();
  EXPECT_EQ(second.outcome, StoreOpenOutcome::opened) << second.problem;
  EXPECT_TRUE(second.problem.empty());
  for (const auto& c : test::value_cases()) {
    SCOPED_TRACE(c.name);
    test::expect_holds(*second.store, c.key, c.value);
  }
  EXPECT_EQ(second.store->get_int("levelno"), 2);
  EXPECT_EQ(log.count("error"), 0) << ::testing::PrintToString(log.lines());
}

TEST_F(SqliteStoreTest, FileIsInWalMode) {
  StoreOpening opening = open();
  opening.store->set_int("levelno", 1);
  // WAL mode is recorded in the database file, so a separate connection reports what the store
  // set, not a default of its own.
  EXPECT_EQ(test::run_sql(file_, "PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, WriteIsInTheFileBeforeTheStoreCloses) {
  StoreOpening opening = open();
  // 12.5 is exact in binary and prints as 12.5; 0.1f would widen to a double that prints with
  // extra digits.
  opening.store->set_float("Totalcash", 12.5f);
  // Another connection sees the commit at once: nothing waits for a flush or a close.
  EXPECT_EQ(
      test::run_sql(file_, "SELECT type || ' ' || value FROM entries WHERE key = 'Totalcash'"),
      "float 12.5");
}

TEST_F(SqliteStoreTest, MissingFoldersAreCreated) {
  const auto nested = dir_ / "a" / "b" / kStoreFileName;
  StoreOpening opening = SqliteStore::open(nested);
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::created);
  opening.store->set_int("levelno", 3);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  EXPECT_EQ(opening.store->file(), nested);
}

// A data folder given as "file:..." must not reach SQLite as a URI that keeps nothing on disk.
TEST_F(SqliteStoreTest, RelativeNameIsAFileNotAUri) {
  const auto previous = std::filesystem::current_path();
  // The name must begin with "file:", so it cannot carry the folder. The working directory belongs
  // to the whole process, hence the return to the previous one below.
  std::filesystem::current_path(dir_.path());
  {
    StoreOpening opening = SqliteStore::open("file:store.sqlite3?mode=memory");
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::created) << opening.problem;
    opening.store->set_int("levelno", 2);
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "file:store.sqlite3?mode=memory"));
}

TEST_F(SqliteStoreTest, EmptyFileBecomesAStoreWithoutSettingAnythingAside) {
  test::write_bytes(file_, "");
  LogCapture log;
  StoreOpening opening = open();
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::created);
  opening.store->set_int("levelno", 3);
  EXPECT_FALSE(std::filesystem::exists(test::with_suffix(file_, ".damaged-1")));
  EXPECT_EQ(log.count("error"), 0);
}

TEST_F(SqliteStoreTest, NoFolderMeansAStoreInMemoryWithAClearError) {
  // A plain file where a folder is needed stops even root, which a permission bit would not.
  test::write_bytes(dir_ / "blocker", "not a folder");
  const auto file = dir_ / "blocker" / kStoreFileName;
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file);
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::in_memory);
  ASSERT_EQ(log.count("error: store " + file.string()), 1);
  EXPECT_TRUE(log.contains("could not create its folder"));
  EXPECT_TRUE(log.contains("in memory"));
  opening.store->set_int("levelno", 4);
  EXPECT_EQ(opening.store->get_int("levelno"), 4);
  EXPECT_EQ(test::read_bytes(dir_ / "blocker"), "not a folder");
}

TEST_F(SqliteStoreTest, MalformedValueInTheFileReadsAsTheDefault) {
  { open().store->set_int("levelno", 3); }
  // Only a hand edit can do this: an int row holding a text.
  test::run_sql(file_, "UPDATE entries SET value = 'three' WHERE key = 'levelno'");
  LogCapture log;
  StoreOpening opening = open();
  // One malformed row does not condemn the file: it opens as usual, and only that key falls back.
  ASSERT_EQ(opening.outcome, StoreOpenOutcome::opened) << opening.problem;
  // The fallback 1 differs from both the earlier 3 and the default 0, so the result can only be
  // the caller's.
  EXPECT_EQ(opening.store->get_int("levelno", 1), 1);
  EXPECT_TRUE(log.contains("\"levelno\" (not a valid int) held a value of the wrong type"));
  opening.store->set_int("levelno", 5);
  EXPECT_EQ(opening.store->get_int("levelno"), 5);
}

}  // namespace
}  // namespace sk
