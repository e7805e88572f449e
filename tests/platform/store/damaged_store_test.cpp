// A store file that is not what it should be: kept aside untouched, a new store in its place.
#include <string>

#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "store_test_files.h"

namespace sk {
namespace {

using std::filesystem::path;

void write_garbage(const path& file) {
  std::string bytes = "Storekeeper save? No, just bytes.\n";
  // A fixed formula instead of random bytes gives the same file on every run. The text in front
  // takes the place of SQLite's header, so the file is not recognised as a database.
  for (int i = 0; i < 9000; ++i) bytes += static_cast<char>((i * 7919) % 251);
  test::write_bytes(file, bytes);
}

void write_foreign_database(const path& file) {
  // A sound SQLite database, but somebody else's. The table name comes back in the expected
  // message of the ForeignDatabase case, so change both together.
  test::run_sql(file,
                "CREATE TABLE customers (name TEXT, paid REAL);"
                "INSERT INTO customers VALUES ('Ann', 3.5);");
}

void write_store_of_another_layout(const path& file) {
  // Unlike the foreign database, this one sets an application id and a version. It is to be
  // refused for its layout, not as another application's file.
  test::run_sql(file,
                "PRAGMA application_id = 1397445460; PRAGMA user_version = 1;"
                "CREATE TABLE entries (key TEXT PRIMARY KEY, value);");
}

void write_store_of_a_newer_version(const path& file) {
  { SqliteStore::open(file).store->set_int("levelno", 7); }
  test::run_sql(file, "PRAGMA user_version = " + std::to_string(kStoreLayout.version + 1));
}

// A real store with one of its pages overwritten, as a failing disk would leave it.
void write_store_with_broken_page(const path& file) {
  {
    StoreOpening opening = SqliteStore::open(file);
    // 400 entries make the file large enough to have a second page to spoil, which the ASSERT
    // below confirms. The store is closed at the brace, before the file's bytes are read.
    for (int i = 0; i < 400; ++i) opening.store->set_string("key" + std::to_string(i), "value");
  }
  std::string bytes = test::read_bytes(file);
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Overwrites bytes 4146 to 8191, the second page of 4096 bytes except for its first 50. The
  // first page, with the file header and the schema, stays whole, so the damage lies deeper than
  // the header.
  for (std::size_t i = 4096 + 50; i < 2 * 4096; ++i) bytes[i] = '\x5a';
  test::write_bytes(file, bytes);
}

// One changed byte in a key puts it out of order, which hides the keys around it (the cash
// among them) from every lookup, though each page on its own looks sound.
void write_store_with_a_key_out_of_order(const path& file) {
  {
    StoreOpening opening = SqliteStore::open(file);
    opening.store->set_float("TotalEnergy", 3.0f);
    opening.store->set_float("Totalcash", 12.5f);
    for (const char* key : {"checkInCounter", "guideplayer", "levelno", "progrescash"})
      opening.store->set_int(key, 1);
    opening.store->set_string("shopopen", "true");
  }
  std::string bytes = test::read_bytes(file);
  const std::size_t at = bytes.find("guideplayer");
  ASSERT_NE(at, std::string::npos);
  // "guideplayer" becomes "Auideplayer" but keeps its place as the fourth of seven sorted keys. A
  // binary search for "Totalcash" begins at that middle key, finds A before T and goes right,
  // while the cash lies to the left.
  bytes[at] = 'A';
  test::write_bytes(file, bytes);
  // Both checks show that the damage is the intended kind: the pages pass, yet the key is lost.
  // Without them the case could pass for some other fault.
  ASSERT_EQ(test::run_sql(file, "PRAGMA quick_check"), "ok") << "a check of pages alone passes";
  ASSERT_EQ(test::run_sql(file, "SELECT count(*) FROM entries WHERE key = 'Totalcash'"), "0")
      << "the cash cannot be found";
}

struct DamageCase {
  const char* name;
  void (*damage)(const path& file);
  const char* reason;  // part of the logged explanation
  // Lets googletest print the case by name instead of dumping the bytes of the struct.
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  // Damages the store file, opens it, and checks the damaged bytes went to `aside` untouched.
  StoreOpening open_damaged(const path& expected_aside) {
    // On a second call the file is the working store made by the first. Its companions go too, so
    // that no old write-ahead log is left beside the newly damaged file.
    test::remove_with_companions(file_);
    GetParam().damage(file_);
    // Has to be read before the open, which moves the damaged file away and puts a new store under
    // its name.
    const std::string original = test::read_bytes(file_);
    LogCapture log;
    StoreOpening opening = SqliteStore::open(file_);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::replaced_damaged) << opening.problem;
    EXPECT_EQ(opening.damaged_copy, expected_aside);
    EXPECT_EQ(log.count("error: store " + file_.string()), 1)
        << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(GetParam().reason)) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("kept it as " + expected_aside.string()));
    EXPECT_TRUE(log.contains("error: " + opening.problem)) << "the result reports what was logged";
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(test::read_bytes(expected_aside) == original) << "the damaged bytes changed";
    return opening;
  }

  // Members are initialised in the order of declaration: file_ needs dir_, and both aside paths
  // need file_.
  test::TempDir dir_;
  path file_ = dir_ / kStoreFileName;
  path first_aside_ = test::with_suffix(file_, ".damaged-1");
  path second_aside_ = test::with_suffix(file_, ".damaged-2");
};

TEST_P(DamagedStoreTest, DamagedFileIsKeptAsideAndANewStoreWorks) {
  {
    StoreOpening opening = open_damaged(first_aside_);
    EXPECT_FALSE(opening.store->has_key("levelno"));
    opening.store->set_int("levelno", 1);
  }
  // The replacement must pass as an ordinary store: this open reports `opened`, not another
  // replacement, and finds the value written before the close.
  StoreOpening next = SqliteStore::open(file_);
  EXPECT_EQ(next.outcome, StoreOpenOutcome::opened) << next.problem;
  EXPECT_EQ(next.store->get_int("levelno"), 1);
}

TEST_P(DamagedStoreTest, SecondDamageDoesNotOverwriteTheFirstCopy) {
  { open_damaged(first_aside_).store->set_int("levelno", 1); }
  const std::string first_copy = test::read_bytes(first_aside_);
  { open_damaged(second_aside_); }
  // The name ending in .damaged-1 is taken, so the second copy goes to .damaged-2 and the first
  // keeps its bytes.
  EXPECT_TRUE(test::read_bytes(first_aside_) == first_copy);
}

// The last text of each case is searched for in the log, so rewording a message in the store means
// changing it here as well.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"Garbage", write_garbage, "file is not a database"},
        DamageCase{"ForeignDatabase", write_foreign_database,
                   "belongs to another application (holds table \"customers\")"},
        DamageCase{"OtherLayout", write_store_of_another_layout, "has an unexpected layout"},
        DamageCase{"NewerVersion", write_store_of_a_newer_version, "newer version"},
        DamageCase{"BrokenPage", write_store_with_broken_page, "is not a valid store"},
        DamageCase{"KeyOutOfOrder", write_store_with_a_key_out_of_order,
                   "fails the integrity check: row not in PRIMARY KEY order for entries"}),
    test::CaseName{});

TEST(DamagedStoreKeyOrderTest, TheCashHiddenByAKeyOutOfOrderIsInTheCopyKeptAside) {
  test::TempDir dir;
  const path file = dir / kStoreFileName;
  write_store_with_a_key_out_of_order(file);
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file);
  ASSERT_EQ(opening.outcome, StoreOpenOutcome::replaced_damaged) << opening.problem;
  // Read past the key order, row by row, as a repair would.
  EXPECT_EQ(test::run_sql(opening.damaged_copy,
                          "SELECT value FROM entries WHERE key || '' = 'Totalcash'"),
            "12.5");
}

TEST(DamagedStoreCompanionTest, WriteAheadLogGoesAsideWithItsFile) {
  test::TempDir dir;
  const path file = dir / kStoreFileName;
  write_garbage(file);
  test::write_bytes(test::with_suffix(file, "-wal"), "left over log");
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file);
  ASSERT_EQ(opening.outcome, StoreOpenOutcome::replaced_damaged);
  // The log must leave together with its file. Left behind, it would lie beside the new store
  // under the very name SQLite looks for.
  EXPECT_EQ(test::read_bytes(test::with_suffix(file, ".damaged-1-wal")), "left over log");
  opening.store->set_int("levelno", 1);
  EXPECT_EQ(opening.store->get_int("levelno"), 1);
}

TEST(DamagedStoreCompanionTest, NameHeldByALeftoverCompanionIsSkipped) {
  test::TempDir dir;
  const path file = dir / kStoreFileName;
  // Just the companion exists, not .damaged-1 itself. The number must still count as taken, or the
  // new copy would be paired with another file's log or overwrite it.
  test::write_bytes(test::with_suffix(file, ".damaged-1-wal"), "an earlier copy's log");
  write_garbage(file);
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file);
  EXPECT_EQ(opening.damaged_copy, test::with_suffix(file, ".damaged-2"));
  EXPECT_EQ(test::read_bytes(test::with_suffix(file, ".damaged-1-wal")), "an earlier copy's log");
}

}  // namespace
}  // namespace sk
