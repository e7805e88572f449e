// Store files of the first layout, as earlier versions of the game wrote them: they open with
// everything in them and move to the current layout, or are used as they are until they can.
#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "store_test_files.h"

namespace sk {
namespace {

constexpr const char* kFirstLayoutTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), value) WITHOUT ROWID";

class StoreLayoutTest : public ::testing::Test {
 protected:
  /// A store of the first layout holding a level, the cash and the shop's sign, in WAL mode
  /// as the game leaves its files.
  void write_first_layout_store() {
    test::run_sql(file_,
                  std::string("PRAGMA journal_mode = WAL; "
                              "PRAGMA application_id = 1397445460; PRAGMA user_version = 1; ") +
                      kFirstLayoutTable +
                      "; INSERT INTO entries VALUES ('levelno', 'int', 4), "
                      "('Totalcash', 'float', 12.5), ('shopopen', 'text', 'true');");
  }
  void expect_first_layout_values(Store& store) {
    EXPECT_EQ(store.get_int("levelno"), 4);
    EXPECT_FLOAT_EQ(store.get_float("Totalcash"), 12.5f);
    EXPECT_EQ(store.get_string("shopopen"), "true");
  }
  std::string table_text() {
    return test::run_sql(file_, "SELECT sql FROM sqlite_schema WHERE name = 'entries'");
  }
  int layout_version() { return std::stoi(test::run_sql(file_, "PRAGMA user_version")); }

  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / kStoreFileName;
};

TEST_F(StoreLayoutTest, AFirstLayoutStoreOpensWithItsValuesAndMovesToTheCurrentLayout) {
  write_first_layout_store();
  LogCapture log;
  {
    StoreOpening opening = SqliteStore::open(file_);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::opened) << opening.problem;
    EXPECT_TRUE(opening.damaged_copy.empty());
    expect_first_layout_values(*opening.store);
    opening.store->set_int("levelno", 5);
  }
  EXPECT_TRUE(log.contains("moved from layout 1 to layout 2"))
      << testing::PrintToString(log.lines());
  EXPECT_EQ(log.count("error"), 0) << testing::PrintToString(log.lines());
  EXPECT_EQ(table_text(), kStoreLayout.create_table);
  EXPECT_EQ(layout_version(), kStoreLayout.version);
  EXPECT_FALSE(std::filesystem::exists(test::with_suffix(file_, ".damaged-1")));

  StoreOpening again = SqliteStore::open(file_);
  EXPECT_EQ(again.outcome, StoreOpenOutcome::opened) << again.problem;
  EXPECT_EQ(again.store->get_int("levelno"), 5);
  EXPECT_EQ(again.store->get_string("shopopen"), "true");
}

TEST_F(StoreLayoutTest, AFirstLayoutStoreThatCannotMoveNowIsUsedAsItIsAndMovesNextTime) {
  write_first_layout_store();
  // Another program holds the file's write lock while the game starts.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  {
    StoreOpening opening = SqliteStore::open(file_);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::opened) << opening.problem;
    EXPECT_TRUE(log.contains("kept its layout 1 for now")) << testing::PrintToString(log.lines());
    expect_first_layout_values(*opening.store);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The first layout takes the game's writes.
    opening.store->set_float("Totalcash", 20.0f);
    EXPECT_EQ(opening.store->unsaved_count(), 0u);
  }
  EXPECT_EQ(table_text(), kFirstLayoutTable);

  StoreOpening next = SqliteStore::open(file_);
  EXPECT_EQ(next.outcome, StoreOpenOutcome::opened) << next.problem;
  EXPECT_FLOAT_EQ(next.store->get_float("Totalcash"), 20.0f);
  EXPECT_EQ(table_text(), kStoreLayout.create_table);
}

TEST_F(StoreLayoutTest, TheFileStillRefusesAValueTypeTheGameDoesNotKnow) {
  { SqliteStore::open(file_).store->set_int("levelno", 1); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  for (const char* type : {"bool", "INT", ""}) {
    const std::string insert = std::string("INSERT INTO entries VALUES ('odd', '") + type + "', 1)";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_CONSTRAINT)
        << type;
  }
  sqlite3_close(db);
}

}  // namespace
}  // namespace sk
