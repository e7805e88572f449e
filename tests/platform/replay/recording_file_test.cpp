// A recording is written whole, and never through a link where it or its temporary file goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_dir.h"
#include "platform/replay/recording.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

TEST(RecordingFile, IsWrittenWholeAndNeverThroughALink) {
  Recording recording;
  recording.seed = 7;
  recording.first_scene = "MainMenu";
  recording.frames.resize(3);
  // One round for the destination's own name and one for each of two names beside it. A fresh
  // directory a round keeps an earlier round's files from standing in for the link.
  for (const char* link : {"day.skr", "day.skr.part", "day.skr.writing"}) {
    SCOPED_TRACE(link);
    test::TempDir dir;
    std::ofstream(dir / "victim.txt") << "not the game's";
    fs::create_symlink(dir / "victim.txt", dir / link);
    const Result<bool> written = write_recording(dir / "day.skr", recording);
    ASSERT_TRUE(written) << written.error();
    const Result<Recording> read = read_recording(dir / "day.skr");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), recording);
    std::ifstream victim(dir / "victim.txt");
    // The link pointed here, so a write that followed it would have replaced this text even though
    // the recording read back correctly above.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "not the game's");
  }
}

}  // namespace
}  // namespace sk
