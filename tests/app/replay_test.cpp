// A recorded autopilot game played back: the same input from the same start goes through the
// same state hashes; one changed input is found at the frame it changes the game; a recording
// that is damaged, of another version or from another start is refused with the reason.
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/temp_dir.h"
#include "platform/replay/recording.h"
#include "runner.h"

namespace sk::test {
namespace {

using std::filesystem::path;
using ::testing::HasSubstr;

// A short day in the grocery from an empty data folder, hashed every frame.
class RecordedGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recorded_ = new TempDir;
    const RunnerResult r = run_runner({"--mode", "grocery", "--customers", "2", "--quiet",
                                       "--data-dir", (*recorded_ / "data").string(), "--record",
                                       file().string(), "--hash-every", "1"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
  }
  static void TearDownTestSuite() {
    delete recorded_;
    recorded_ = nullptr;
  }
  static path file() { return *recorded_ / "game.skr"; }

  static Recording recording() {
    auto read = read_recording(file());
    EXPECT_TRUE(read.ok()) << read.error();
    return read.value();
  }
  RunnerResult replay(const path& recording) {
    return run_runner({"--replay", recording.string(), "--data-dir", (fresh_ / "data").string()});
  }
  static void write_bytes(const path& to, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(to, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> bytes_of(const path& from) {
    std::ifstream in(from, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static TempDir* recorded_;
  TempDir fresh_;
};
TempDir* RecordedGame::recorded_ = nullptr;

TEST_F(RecordedGame, ReplaysFromAnEmptyFolderThroughEveryRecordedHash) {
  const Recording r = recording();
  EXPECT_EQ(r.front_end, "autopilot");
  EXPECT_EQ(r.first_scene, "Splash");
  EXPECT_GT(r.frames.size(), 1000u);
  EXPECT_EQ(r.hashes.size(), r.frames.size());

  const RunnerResult result = replay(file());
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_THAT(result.out, HasSubstr("replay: the same game"));
}

// The first finger put down past the game's middle lands in the far corner instead; the frame
// it was given in, counted from 1, or 0 when there was none.
std::size_t move_a_touch(Recording& r) {
  for (std::size_t f = r.frames.size() / 2; f < r.frames.size(); ++f)
    for (PlayerInput& in : r.frames[f].inputs)
      if (in.kind == PlayerInput::Kind::touch_began) {
        in.value = {1.0f, 1.0f};
        return f + 1;
      }
  return 0;
}

TEST_F(RecordedGame, OneChangedTouchIsFoundAtTheFrameItChangesTheGame) {
  Recording r = recording();
  const std::size_t changed = move_a_touch(r);
  ASSERT_NE(changed, 0u) << "no touch in the second half of the game";
  const path edited = fresh_ / "edited.skr";
  ASSERT_TRUE(write_recording(edited, r).ok());

  const RunnerResult result = replay(edited);
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  // Hashes are taken as each frame starts, once its input is in: a tap moves the game at once,
  // what it sets going shows a frame or two later.
  bool found = false;
  for (std::size_t f = changed; f <= changed + 2; ++f)
    if (result.out.find("differs first at frame " + std::to_string(f) + " ") != std::string::npos) {
      found = true;
      EXPECT_THAT(result.out,
                  HasSubstr("the last that agreed was at frame " + std::to_string(f - 1)));
    }
  EXPECT_TRUE(found) << "changed frame " << changed << ": " << result.out;
}

// Where two games part, each one's state at that frame is listed value by value: the same
// game lists the same lines, the changed one other lines.
TEST_F(RecordedGame, ListsTheStateWhereTwoGamesPart) {
  Recording r = recording();
  ASSERT_NE(move_a_touch(r), 0u);
  const path edited = fresh_ / "edited.skr";
  ASSERT_TRUE(write_recording(edited, r).ok());
  const std::string said = replay(edited).out;
  const std::size_t at = said.find("differs first at frame ");
  ASSERT_NE(at, std::string::npos) << said;
  const std::string frame = said.substr(at + 23, said.find(' ', at + 23) - at - 23);

  auto listing = [&](const path& recording, const char* folder) {
    const RunnerResult result = run_runner({"--replay", recording.string(), "--data-dir",
                                            (fresh_ / folder).string(), "--state-at", frame});
    // The summary line ends what it says; the listing comes before it.
    return result.out.substr(0, result.out.rfind("replay: "));
  };
  const std::string original = listing(file(), "a");
  for (const char* part : {"== objects\n", "== physics\n", "== store\n", "== time\n"})
    EXPECT_THAT(original, HasSubstr(part));
  EXPECT_EQ(listing(file(), "b"), original) << "the same game lists the same state";
  EXPECT_NE(listing(edited, "c"), original) << "frame " << frame;
}

TEST_F(RecordedGame, RefusesAFolderThatIsNotWhereTheGameStarted) {
  // The recording's own folder, as the game left it.
  const RunnerResult result =
      run_runner({"--replay", file().string(), "--data-dir", (*recorded_ / "data").string()});
  EXPECT_EQ(result.exit_code, 4) << result.out;
  EXPECT_THAT(result.out, HasSubstr("the data folder's store is not as it was"));
}

struct Damage {
  const char* name;
  std::vector<std::uint8_t> (*damage)(std::vector<std::uint8_t>);
  const char* reason;
};

const Damage kDamages[] = {
    {"Empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; },
     "not a recorded game"},
    {"Garbage",
     [](std::vector<std::uint8_t> b) {
       for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37);
       return b;
     },
     "not a recorded game"},
    {"CutShort",
     [](std::vector<std::uint8_t> b) {
       b.resize(b.size() / 2);
       return b;
     },
     "damaged"},
    {"OneByteChanged",
     [](std::vector<std::uint8_t> b) {
       b[b.size() / 3] ^= 0x10;
       return b;
     },
     "damaged: its checksum does not match"},
    {"AnotherVersion",
     [](std::vector<std::uint8_t> b) {
       b[8] = 9;  // the version follows the eight letters
       return b;
     },
     "a recording of version 9; this game reads version 2"},
};

class DamagedRecording : public RecordedGame, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecording, IsRefusedWithTheReasonAndTheFile) {
  const path damaged = fresh_ / "damaged.skr";
  write_bytes(damaged, GetParam().damage(bytes_of(file())));
  const RunnerResult result = replay(damaged);
  EXPECT_EQ(result.exit_code, 4) << result.out;
  EXPECT_THAT(result.err, HasSubstr(damaged.string()));
  EXPECT_THAT(result.err, HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Replay, DamagedRecording, ::testing::ValuesIn(kDamages), CaseName{});

// A day recorded in a shop a played run left, its saves and all: the replay's start covers the
// saved shops as well as the store.
class RecordedContinuedGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recorded_ = new TempDir;
    std::filesystem::copy(path(SK_TEST_FIXTURES_DIR) / "saves" / "autopilot_day",
                          *recorded_ / "start", std::filesystem::copy_options::recursive);
    std::filesystem::copy(*recorded_ / "start", *recorded_ / "data",
                          std::filesystem::copy_options::recursive);
    const RunnerResult r = run_runner({"--mode", "grocery", "--customers", "2", "--quiet",
                                       "--data-dir", (*recorded_ / "data").string(), "--record",
                                       (*recorded_ / "game.skr").string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
  }
  static void TearDownTestSuite() {
    delete recorded_;
    recorded_ = nullptr;
  }
  static TempDir* recorded_;
  TempDir copy_;
};
TempDir* RecordedContinuedGame::recorded_ = nullptr;

TEST_F(RecordedContinuedGame, TheStartCheckCoversTheSaves) {
  struct Case {
    const char* name;
    void (*change)(const path& copy);
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"the folder as it was", [](const path&) {}, 0, "replay: the same game"},
      {"without its saves folder",
       [](const path& copy) { std::filesystem::remove_all(copy / "saves"); }, 4,
       "the data folder's saved shops (its saves folder) are not as they were"},
      {"with another shop's saves",
       [](const path& copy) {
         std::filesystem::remove_all(copy / "saves");
         std::filesystem::copy(path(SK_TEST_FIXTURES_DIR) / "saves" / "queue_at_counter" / "saves",
                               copy / "saves", std::filesystem::copy_options::recursive);
       },
       4, "the data folder's saved shops (its saves folder) are not as they were"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const path copy = copy_ / c.name;
    std::filesystem::copy(*recorded_ / "start", copy, std::filesystem::copy_options::recursive);
    c.change(copy);
    const RunnerResult result =
        run_runner({"--replay", (*recorded_ / "game.skr").string(), "--data-dir", copy.string()});
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr(c.says));
  }
}

TEST_F(RecordedGame, AMissingRecordingIsNamed) {
  const RunnerResult result = replay(fresh_ / "none.skr");
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_THAT(result.err, HasSubstr("cannot open the recording"));
}

TEST_F(RecordedGame, AFolderGivenAsTheRecordingIsAUsageError) {
  const path folder = fresh_ / "recordings";
  std::filesystem::create_directories(folder);
  const RunnerResult result = replay(folder);
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_THAT(result.err,
              HasSubstr("--replay " + folder.string() + " is a folder, not a recording"));
}

TEST(RecordingFileTest, AFolderIsRefusedAsNotAFile) {
  test::TempDir dir;
  const auto read = read_recording(dir.path());
  ASSERT_FALSE(read);
  EXPECT_THAT(read.error(), HasSubstr("is not a file"));
}

}  // namespace
}  // namespace sk::test
