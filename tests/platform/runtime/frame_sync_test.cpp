// The frame's end hands the frame's commits to lasting storage, once.
#include <gtest/gtest.h>

#include "common/sync_counter.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

/// Commits `per_frame` times in each of its updates, as a shop saving its cash would.
struct Committer : Component {
  static constexpr const char* kTypeName = "Committer";
  int per_frame = 0;
  void update() override {
    for (int i = 0; i < per_frame; ++i) request_durable_sync();
  }
};

TEST(FrameSync, EachFrameWithCommitsEndsWithOneCopy) {
  World world;
  world.registry().add<Committer>();
  auto& committer = world.create_object("Saver").add_component<Committer>();
  SyncCounter counter;
  world.tick(0.02);  // starts it
  EXPECT_EQ(counter.copies(), 0);
  committer.per_frame = 4;
  world.tick(0.02);
  EXPECT_EQ(counter.copies(), 1);
  world.tick(0.02);
  EXPECT_EQ(counter.copies(), 2);
  committer.per_frame = 0;
  world.tick(0.02);
  EXPECT_EQ(counter.copies(), 2);
}

}  // namespace
}  // namespace sk::test
