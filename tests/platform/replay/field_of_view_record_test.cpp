// The player's field of view decides where taps land, so a recorded game carries it.
#include <gtest/gtest.h>

#include "platform/bodies/camera.h"
#include "platform/replay/game_recorder.h"
#include "platform/replay/recording.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

TEST(FieldOfViewRecording, AChangeIsRecordedAndPlayedBackBeforeTheFrameItCameIn) {
  World played;
  // Attached before the first tick, so each of the four ticks becomes one recorded frame.
  GameRecorder recorder(played, Recording{});
  played.tick(1.0 / 60.0);
  Screen::of(played).player_field_of_view = 91.0f;
  played.tick(1.0 / 60.0);
  played.tick(1.0 / 60.0);
  Screen::of(played).player_field_of_view = 0.0f;
  played.tick(1.0 / 60.0);

  auto decoded = decode_recording(encode_recording(recorder.finish()));
  ASSERT_TRUE(decoded) << decoded.error();
  World replayed;
  std::vector<float> seen;
  // A frame's inputs are applied before the value is read, as they came in before that tick. The
  // 91 set after the first tick therefore shows in the second entry, holds in the third, which has
  // no change, and gives way to 0 in the fourth.
  for (const RecordedFrame& frame : decoded->frames) {
    for (const PlayerInput& input : frame.inputs) apply_input(replayed, input);
    seen.push_back(Screen::of(replayed).player_field_of_view);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 91.0f, 91.0f, 0.0f}));
}

}  // namespace
}  // namespace sk
