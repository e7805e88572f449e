// Snapshots on a disk that stops taking writes: a refused snapshot waits in memory, is read
// back by the run, is written with the next save once there is room, and is named at the end
// when there never was.
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/services/log.h"
#include "platform/store/faulty_vfs.h"

namespace sk::test {
namespace {

class SnapshotsOnAFullDisk : public ::testing::Test {
 protected:
  SnapshotsOnAFullDisk() {
    // The file is made, and a first snapshot written, while there is room.
    EXPECT_TRUE(snapshots_.write("Shop.snapshot.json", "{\"day\":1}"));
    vfs_.full = true;
  }

  std::string read(SnapshotDatabase& snapshots, const char* key) {
    const SnapshotRead read = snapshots.read(key);
    return read.outcome == SnapshotRead::Outcome::read ? read.text : "(none)";
  }

  TempDir folder_;
  FaultyVfs vfs_;  // outlives the database's connection
  SnapshotDatabase snapshots_{folder_.path()};
};

TEST_F(SnapshotsOnAFullDisk, ARefusedSnapshotIsReadBackAndWrittenWithTheNextSave) {
  EXPECT_FALSE(snapshots_.write("Shop.snapshot.json", "{\"day\":2}")) << "reported, not ok";
  EXPECT_EQ(read(snapshots_, "Shop.snapshot.json"), "{\"day\":2}");
  EXPECT_EQ(snapshots_.unsaved(), std::vector<std::string>{"Shop.snapshot.json"});

  vfs_.full = false;
  EXPECT_TRUE(snapshots_.write("ShopElec.snapshot.json", "{\"day\":1}"));
  EXPECT_TRUE(snapshots_.unsaved().empty());
  EXPECT_TRUE(snapshots_.close().empty());
  SnapshotDatabase next(folder_.path());
  EXPECT_EQ(read(next, "Shop.snapshot.json"), "{\"day\":2}");
  EXPECT_EQ(read(next, "ShopElec.snapshot.json"), "{\"day\":1}");
}

TEST_F(SnapshotsOnAFullDisk, WhatStillCannotBeWrittenIsNamedAtTheEnd) {
  EXPECT_FALSE(snapshots_.write("Shop.snapshot.json", "{\"day\":2}"));
  EXPECT_FALSE(snapshots_.write("ShopElec.snapshot.json", "{\"day\":1}"));
  LogCapture log;
  EXPECT_EQ(snapshots_.close(),
            (std::vector<std::string>{"Shop.snapshot.json", "ShopElec.snapshot.json"}));
  EXPECT_EQ(log.count("2 snapshot(s) not saved"), 1);
  EXPECT_TRUE(log.contains("Shop.snapshot.json, ShopElec.snapshot.json"));
  vfs_.full = false;
  SnapshotDatabase next(folder_.path());
  EXPECT_EQ(read(next, "Shop.snapshot.json"), "{\"day\":1}") << "the earlier one stays";
}

}  // namespace
}  // namespace sk::test
