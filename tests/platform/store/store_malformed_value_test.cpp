// A value in the store of a type no run of the game writes (text where a level belongs, a
// float past the float range): the store as it was is copied aside, so the value is kept, and
// the key reads as the caller's default from then on.
#include <filesystem>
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

struct MalformedCase {
  const char* name;
  const char* sql;     // puts the bad value under "levelno"
  const char* stored;  // the bad value, as SQLite gives it back
  friend void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }
};

class StoreMalformedValueTest : public ::testing::TestWithParam<MalformedCase> {
 protected:
  void SetUp() override {
    {
      StoreOpening opening = SqliteStore::open(file_);
      opening.store->set_int("levelno", 4);
      opening.store->set_float("Totalcash", 12.5f);
    }
    test::run_sql(file_, GetParam().sql);
  }

  test::TempDir dir_;
  path file_ = dir_ / kStoreFileName;
  path aside_ = test::with_suffix(file_, ".damaged-1");
};

TEST_P(StoreMalformedValueTest, IsKeptInACopyAndReadsAsTheDefault) {
  {
    LogCapture log;
    StoreOpening opening = SqliteStore::open(file_);
    EXPECT_EQ(opening.store->get_int("levelno", 1), 1) << "the caller's default, not 0";
    EXPECT_EQ(opening.store->get_float("Totalcash"), 12.5f) << "the other keys are as they were";
    EXPECT_EQ(opening.damaged_copy, aside_);
    const std::string said = "store " + file_.string() +
                             ": \"levelno\" (not a valid int) held a value of the wrong type; "
                             "reading the default; kept the store as it was as " +
                             aside_.string();
    EXPECT_TRUE(log.contains("warning: " + said)) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(opening.problem, said);
    opening.store->set_float("Totalcash", 13.0f);
  }
  EXPECT_EQ(test::run_sql(aside_, "SELECT value FROM entries WHERE key = 'levelno'"),
            GetParam().stored)
      << "the copy holds the bad value";

  LogCapture log;
  StoreOpening next = SqliteStore::open(file_);
  EXPECT_EQ(next.outcome, StoreOpenOutcome::opened);
  EXPECT_TRUE(next.problem.empty()) << next.problem;
  EXPECT_FALSE(std::filesystem::exists(test::with_suffix(file_, ".damaged-2")))
      << "copied aside once";
  EXPECT_EQ(next.store->get_float("Totalcash"), 13.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, StoreMalformedValueTest,
    ::testing::Values(MalformedCase{"TextForAnInt",
                                    "UPDATE entries SET value = 'seven' WHERE key = 'levelno'",
                                    "seven"},
                      MalformedCase{"FloatForAnInt",
                                    "UPDATE entries SET value = 2.5 WHERE key = 'levelno'", "2.5"},
                      MalformedCase{"PastTheIntRange",
                                    "UPDATE entries SET value = 9000000000 WHERE key = 'levelno'",
                                    "9000000000"}),
    test::CaseName{});

}  // namespace
}  // namespace sk
