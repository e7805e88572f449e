/*
 * Checks how commits are gathered into one copy to lasting storage per frame.
 * request_durable_sync() marks that a copy is due, and flush_durable_sync(), called once at the
 * end of a frame, runs the installed sink if so and clears the mark.
 */
#include "platform/services/durable_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sync_counter.h"

namespace sk::test {
namespace {

TEST(DurableSync, TheFramesCommitsGoToLastingStorageInOneCopy) {
  struct Case {
    std::string name;
    std::vector<int> commits_per_frame;
    int copies;
  };
  const Case cases[] = {
      {"no commit, no copy", {0, 0, 0}, 0},
      {"one commit, one copy", {1}, 1},
      {"many commits in a frame, one copy", {25}, 1},
      {"a copy for each frame with commits", {3, 0, 1, 0, 0, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncCounter counter;
    for (int commits : c.commits_per_frame) {
      for (int i = 0; i < commits; ++i) request_durable_sync();
      EXPECT_EQ(durable_sync_requested(), commits > 0);
      flush_durable_sync();
      EXPECT_FALSE(durable_sync_requested());
    }
    // For {3, 0, 1, 0, 0, 2} six requests fall in three frames, so three copies are made.
    EXPECT_EQ(counter.copies(), c.copies);
  }
}

TEST(DurableSync, ACommitMadeWhileTheCopyRunsWaitsForTheNextFrame) {
  SyncCounter counter;
  int during_copy = 0;
  // The host's copy itself may commit (a store written from its callback).
  set_durable_sync_sink([&] {
    ++during_copy;
    // Only the first copy asks again. The flush must clear the mark before it calls the sink, or
    // this request would be lost with the old one.
    if (during_copy == 1) request_durable_sync();
  });
  request_durable_sync();
  flush_durable_sync();
  EXPECT_EQ(during_copy, 1);
  EXPECT_TRUE(durable_sync_requested());
  flush_durable_sync();
  EXPECT_EQ(during_copy, 2);
}

TEST(DurableSync, WithoutAHostCopierAFlushOnlyForgetsTheRequest) {
  set_durable_sync_sink({});
  request_durable_sync();
  flush_durable_sync();
  EXPECT_FALSE(durable_sync_requested());
}

}  // namespace
}  // namespace sk::test
