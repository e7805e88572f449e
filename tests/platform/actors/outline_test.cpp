/*
 * Checks that an Outline starts without a width, counts as highlighted at the highlighted width,
 * and keeps its old width when given a bad one.
 */
#include "platform/actors/outline.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actor_world.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

class Highlight : public ActorWorld {
 protected:
  GameObject& box = world.create_object("box");
  Outline& outline = box.add_component<Outline>();
};

TEST_F(Highlight, AnObjectStartsWithoutAnOutline) {
  EXPECT_FLOAT_EQ(outline.width(), Outline::kNoOutline);
  EXPECT_FALSE(outline.highlighted());
}

TEST_F(Highlight, TheViewRaysWidthsMarkAndUnmark) {
  outline.set_width(Outline::kHighlightedWidth);
  EXPECT_FLOAT_EQ(outline.width(), 4.0f);
  EXPECT_TRUE(outline.highlighted());
  outline.set_width(Outline::kNoOutline);
  EXPECT_FALSE(outline.highlighted());
}

TEST_F(Highlight, ABadWidthIsRefusedAndTheOldOneKept) {
  outline.set_width(4.0f);
  // NAN has to be tried apart from -1: it compares false with every number, so a plain test for
  // less than zero would let it through.
  for (float bad : {-1.0f, NAN, INFINITY}) {
    LogCapture log;
    outline.set_width(bad);
    EXPECT_FLOAT_EQ(outline.width(), 4.0f) << bad;
    EXPECT_TRUE(log.contains("box")) << bad;
  }
}

}  // namespace
}  // namespace sk::test
