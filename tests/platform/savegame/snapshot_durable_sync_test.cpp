// Snapshots ask for their commits to reach lasting storage.
#include <gtest/gtest.h>

#include "common/sync_counter.h"
#include "common/temp_dir.h"
#include "platform/savegame/snapshot_database.h"

namespace sk::test {
namespace {

TEST(SnapshotDurableSync, SavesAndCopiesKeptAsideAskForACopyReadsDoNot) {
  TempDir saves;
  SyncCounter counter;
  SnapshotDatabase db(saves.path());
  EXPECT_EQ(db.read("GamePlay").outcome, SnapshotRead::Outcome::missing);
  // Opening the database and a read that finds nothing leave no request, so the next one seen
  // comes from write().
  EXPECT_FALSE(durable_sync_requested());

  ASSERT_TRUE(db.write("GamePlay", R"({"objects":[]})").ok());
  EXPECT_TRUE(durable_sync_requested());
  // The flush clears the request; without it the check after the following read would still see
  // the one from write().
  flush_durable_sync();
  EXPECT_EQ(counter.copies(), 1);

  EXPECT_EQ(db.read("GamePlay").outcome, SnapshotRead::Outcome::read);
  EXPECT_FALSE(durable_sync_requested());

  ASSERT_TRUE(db.set_aside("GamePlay").ok());
  EXPECT_TRUE(durable_sync_requested());
  flush_durable_sync();
  EXPECT_EQ(counter.copies(), 2);
}

}  // namespace
}  // namespace sk::test
