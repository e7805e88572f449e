// The store asks for its commits to reach lasting storage, and only for commits.
#include <gtest/gtest.h>

#include "common/sync_counter.h"
#include "common/temp_dir.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk {
namespace {

TEST(StoreDurableSync, EachFrameWithACommittedWriteHandsOverOneCopy) {
  test::TempDir dir;
  test::SyncCounter counter;
  StoreOpening opening = SqliteStore::open(dir / kStoreFileName);
  ASSERT_EQ(opening.outcome, StoreOpenOutcome::created);
  // The new file itself must last.
  EXPECT_TRUE(durable_sync_requested());
  flush_durable_sync();

  Store& store = *opening.store;
  store.set_int("Money", 120);
  store.set_string("LastScene", "GroceryShop");
  store.set_float("Energy", 0.5f);
  flush_durable_sync();
  EXPECT_EQ(counter.copies(), 2);

  // Reading commits nothing.
  EXPECT_EQ(store.get_int("Money"), 120);
  EXPECT_TRUE(store.has_key("LastScene"));
  EXPECT_FALSE(durable_sync_requested());
  flush_durable_sync();
  EXPECT_EQ(counter.copies(), 2);
}

}  // namespace
}  // namespace sk
