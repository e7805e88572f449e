// Something other than a plain file where the store or one of its companions belongs: a folder
// at the log, a symbolic link at any of them. The game does not follow or read it; it moves it
// aside once as damage and starts a new store, and the next start is an ordinary one.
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

using std::filesystem::file_type;
using std::filesystem::path;

struct InTheWayCase {
  const char* name;
  const char* suffix;  // which of the files: "" for the store itself, else its companion's
  file_type kind;      // what stands there
  const char* said;    // part of the logged explanation
  friend void PrintTo(const InTheWayCase& c, std::ostream* out) { *out << c.name; }
};

class StoreInTheWayTest : public ::testing::TestWithParam<InTheWayCase> {
 protected:
  void SetUp() override {
    { SqliteStore::open(file_).store->set_int("levelno", 3); }
    const path at = test::with_suffix(file_, GetParam().suffix);
    if (GetParam().kind == file_type::directory) {
      std::filesystem::create_directory(at);
      test::write_bytes(at / "inside", "kept");
      return;
    }
    // The link points at a file of its own, which must come through untouched.
    if (std::string(GetParam().suffix).empty()) {
      std::filesystem::rename(file_, target_);
    } else {
      test::write_bytes(target_, "not the game's");
    }
    target_bytes_ = test::read_bytes(target_);
    std::filesystem::create_symlink(target_, at);
  }

  test::TempDir dir_;
  path file_ = dir_ / kStoreFileName;
  path target_ = dir_ / "elsewhere";
  std::string target_bytes_;
};

TEST_P(StoreInTheWayTest, IsMovedAsideOnceAndANewStoreWorks) {
  const path aside = test::with_suffix(file_, ".damaged-1");
  {
    LogCapture log;
    StoreOpening opening = SqliteStore::open(file_);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::replaced_damaged) << opening.problem;
    EXPECT_EQ(opening.damaged_copy, aside);
    EXPECT_TRUE(log.contains(GetParam().said)) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("kept it as " + aside.string()));
    EXPECT_FALSE(opening.store->has_key("levelno")) << "a new store";
    opening.store->set_int("levelno", 1);
    EXPECT_EQ(opening.store->get_int("levelno"), 1);
  }
  const path moved = test::with_suffix(aside, GetParam().suffix);
  EXPECT_EQ(std::filesystem::symlink_status(moved).type(), GetParam().kind)
      << "the thing in the way went aside as it was";
  if (GetParam().kind == file_type::symlink) {
    EXPECT_EQ(std::filesystem::read_symlink(moved), target_);
    EXPECT_TRUE(test::read_bytes(target_) == target_bytes_) << "the link's target is untouched";
  } else {
    EXPECT_EQ(test::read_bytes(moved / "inside"), "kept");
  }

  LogCapture log;
  StoreOpening next = SqliteStore::open(file_);
  EXPECT_EQ(next.outcome, StoreOpenOutcome::opened) << next.problem;
  EXPECT_EQ(next.store->get_int("levelno"), 1);
  EXPECT_EQ(log.count("error"), 0) << ::testing::PrintToString(log.lines());
  EXPECT_FALSE(std::filesystem::exists(test::with_suffix(file_, ".damaged-2")));
}

INSTANTIATE_TEST_SUITE_P(
    InTheWay, StoreInTheWayTest,
    ::testing::Values(InTheWayCase{"FolderAtTheLog", "-wal", file_type::directory,
                                   "-wal is a folder, not a file"},
                      InTheWayCase{"FolderAtTheJournal", "-journal", file_type::directory,
                                   "-journal is a folder, not a file"},
                      InTheWayCase{"LinkAtTheLog", "-wal", file_type::symlink,
                                   "-wal is a symbolic link, which the game does not follow"},
                      InTheWayCase{"LinkAtTheIndex", "-shm", file_type::symlink,
                                   "-shm is a symbolic link, which the game does not follow"},
                      InTheWayCase{
                          "LinkAtTheStore", "", file_type::symlink,
                          "store.sqlite3 is a symbolic link, which the game does not follow"}),
    test::CaseName{});

}  // namespace
}  // namespace sk
