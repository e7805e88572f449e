// A store on a disk with little room: the write-ahead log stays small, a log that filled the
// disk is folded to give its room back, and what still cannot be saved is named at the end.
#include <sqlite3.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/child_process.h"
#include "common/temp_dir.h"
#include "full_disk.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "store_test_files.h"

namespace sk {
namespace {

using std::filesystem::path;
using test::require;

// The cash and the level of a long run: as many commits as a day of play makes.
void play_a_long_run(Store& store, int commits) {
  for (int i = 0; i < commits; ++i) {
    store.set_double("Totalcash", 10.0 + i);
    if (i % 10 == 0) store.set_int("levelno", i / 10);
  }
}

// Runs `body` in a child process on a real small disk over `dir`, echo off; false when no
// such disk can be mounted here.
template <class Body>
bool on_a_small_disk(const path& dir, const Body& body) {
  test::TempDir marks;
  const path no_disk = marks / "no-small-disk";
  test::in_child([&] {
    test::FullDisk disk(dir);
    if (!disk.real()) {
      std::ofstream{no_disk};
      return;
    }
    Log::set_echo(false);
    body();
  });
  return !std::filesystem::exists(no_disk);
}

// A disk of 1 MB: SQLite's own pace would let the log fill it four times over.
TEST(StoreSmallDiskTest, TheLogStaysWithinTheRoomOfASmallDiskHoweverManyCommits) {
  test::TempDir dir;
  const path file = dir / kStoreFileName;
  const bool ran = on_a_small_disk(dir.path(), [&] {
    {
      StoreOpening opening = SqliteStore::open(file);
      play_a_long_run(*opening.store, 5000);
      require(opening.store->unsaved_count() == 0, "every commit is saved");
      require(std::filesystem::file_size(test::with_suffix(file, "-wal")) <= 512u * 1024u,
              "the log stays small");
    }
    StoreOpening next = SqliteStore::open(file);
    require(next.store->get_double("Totalcash") == 5009.0, "next run: the latest cash");
  });
  if (!ran) GTEST_SKIP() << "no small disk can be mounted here";
}

// Another program reading the store (a backup, a check) keeps the log from starting over, so
// it fills the disk; once the reader is gone, the next write folds the log and is saved with
// everything that waited.
TEST(StoreSmallDiskTest, ALogThatFilledTheDiskGivesItsRoomBackWhenTheReaderGoes) {
  test::TempDir dir;
  const path file = dir / kStoreFileName;
  const bool ran = on_a_small_disk(dir.path(), [&] {
    {
      StoreOpening opening = SqliteStore::open(file);
      SqliteStore& store = *opening.store;
      store.set_int("levelno", 1);
      sqlite3* reader = nullptr;
      require(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK,
              "a reader opens the store");
      require(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM entries", nullptr, nullptr,
                           nullptr) == SQLITE_OK,
              "the reader holds what it read");
      int commits = 0;
      while (store.unsaved_count() == 0 && commits < 100000)
        store.set_double("Totalcash", 10.0 + ++commits);
      require(store.unsaved_count() == 1, "the log fills the disk while the reader stays");
      store.set_int("levelno", 2);
      sqlite3_close_v2(reader);

      store.set_int("checkInCounter", 1);
      require(store.unsaved_count() == 0, "the values that waited are saved with the next write");
      store.set_double("Totalcash", 99.5);
      require(store.unsaved_count() == 0, "and so are the writes after it");
    }
    StoreOpening next = SqliteStore::open(file);
    require(next.store->get_double("Totalcash") == 99.5, "next run: the latest cash");
    require(next.store->get_int("levelno") == 2, "next run: the level that waited");
  });
  if (!ran) GTEST_SKIP() << "no small disk can be mounted here";
}

class StoreClosingOnAFullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreOpening opening = SqliteStore::open(file_);
    opening.store->set_double("Totalcash", 10.0);
    opening.store->set_int("levelno", 1);
  }

  test::TempDir dir_;
  path file_ = dir_ / kStoreFileName;
};

TEST_F(StoreClosingOnAFullDiskTest, NamesTheValuesNotSaved) {
  test::FullDisk disk(dir_.path(), test::FullDisk::Kind::simulated);
  StoreOpening opening = SqliteStore::open(file_);
  disk.fill();
  opening.store->set_double("Totalcash", 3515.87);
  opening.store->set_int("levelno", 151);
  LogCapture log;
  const std::vector<std::string> unsaved = opening.store->close();
  EXPECT_EQ(unsaved, (std::vector<std::string>{"Totalcash", "levelno"}));
  EXPECT_EQ(log.count("2 value(s) not saved"), 1) << "said once";
  EXPECT_TRUE(log.contains("Totalcash, levelno"));
  EXPECT_EQ(opening.store->get_int("levelno"), 151) << "the run still reads what it wrote";
}

TEST_F(StoreClosingOnAFullDiskTest, SavesWhatWaitedWhenTheRoomCameBackBeforeTheEnd) {
  {
    test::FullDisk disk(dir_.path(), test::FullDisk::Kind::simulated);
    StoreOpening opening = SqliteStore::open(file_);
    disk.fill();
    opening.store->set_double("Totalcash", 3515.87);
    opening.store->set_int("levelno", 151);
    disk.free();
    // No write comes after the room is back: closing saves them.
    LogCapture log;
    EXPECT_TRUE(opening.store->close().empty());
    EXPECT_FALSE(log.contains("not saved"));
  }
  StoreOpening next = SqliteStore::open(file_);
  EXPECT_EQ(next.store->get_double("Totalcash"), 3515.87);
  EXPECT_EQ(next.store->get_int("levelno"), 151);
}

}  // namespace
}  // namespace sk
