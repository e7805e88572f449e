// The write-ahead log a run leaves when it ends without closing the store (a crash, a kill):
// replayed on the next start, and kept aside first when it is damaged, since SQLite would roll
// back what it cannot replay and then delete the log.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/write_ahead_log.h"
#include "store_test_files.h"

namespace sk {
namespace {

using std::filesystem::path;

constexpr int kCommits = 30;

class LeftoverLogTest : public ::testing::Test {
 protected:
  // A run that stores its level, then cash after each sale, and ends without closing.
  void run_until_it_ends() {
    const pid_t child = fork();
    if (child == 0) {
      Log::set_echo(false);
      StoreOpening opening = SqliteStore::open(file_);
      opening.store->set_int("levelno", 2);
      for (int sale = 1; sale <= kCommits; ++sale)
        opening.store->set_float("Totalcash", static_cast<float>(sale));
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    log_ = test::read_bytes(log_file());
    const WalReading reading = read_write_ahead_log(log_);
    ASSERT_TRUE(reading.header_ok);
    ASSERT_EQ(reading.dropped, 0u) << "a log as SQLite left it replays whole";
    ASSERT_GE(reading.commits, static_cast<std::size_t>(kCommits));
  }

  path log_file() const { return test::with_suffix(file_, "-wal"); }
  path copy() const { return test::with_suffix(file_, ".damaged-1"); }

  // Flips one bit in the page of a frame of the log, as a failing disk would.
  void damage_frame(std::size_t frame) {
    const std::size_t frame_bytes = 24 + 4096;
    log_[32 + frame * frame_bytes + 24 + 100] ^= 0x10;
    test::write_bytes(log_file(), log_);
  }

  test::TempDir dir_;
  path file_ = dir_ / kStoreFileName;
  std::string log_;
};

TEST_F(LeftoverLogTest, ASoundLogIsReplayedWholeAndNothingIsKeptAside) {
  run_until_it_ends();
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::opened) << opening.problem;
  EXPECT_EQ(opening.store->get_float("Totalcash"), static_cast<float>(kCommits));
  EXPECT_EQ(opening.store->get_int("levelno"), 2);
  EXPECT_FALSE(std::filesystem::exists(copy()));
  EXPECT_EQ(log.count("error"), 0) << ::testing::PrintToString(log.lines());
}

TEST_F(LeftoverLogTest, ADamagedLogIsKeptAsideWithItsFileBeforeTheReplayDropsCommits) {
  run_until_it_ends();
  const std::string file_before = test::read_bytes(file_);
  damage_frame(10);
  const WalReading reading = read_write_ahead_log(log_);
  ASSERT_LT(reading.replayed, 11u);
  ASSERT_GT(reading.dropped_commits, 0u);

  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::opened) << opening.problem;
  EXPECT_TRUE(log.contains(fmt::format(
      "error: store {}: the write-ahead log left by an unfinished run is damaged: it breaks after "
      "frame {} of {}, so replaying it would drop {} frames holding {} committed change(s); kept "
      "the file and its log as they were as {}",
      file_.string(), reading.replayed, reading.frames, reading.dropped, reading.dropped_commits,
      copy().string())))
      << ::testing::PrintToString(log.lines());
  EXPECT_EQ(opening.damaged_copy, copy());
  EXPECT_TRUE(test::read_bytes(test::with_suffix(copy(), "-wal")) == log_) << "the log as it was";
  EXPECT_TRUE(test::read_bytes(copy()) == file_before) << "the file as it was";
  // Play goes on from what the log held before the damage.
  EXPECT_EQ(opening.store->get_int("levelno"), 2);
  EXPECT_LT(opening.store->get_float("Totalcash"), static_cast<float>(kCommits));
  opening.store->set_int("checkInCounter", 1);
  opening.store.reset();
  EXPECT_TRUE(test::read_bytes(test::with_suffix(copy(), "-wal")) == log_)
      << "the copy outlives the store's close, which deletes the log";
}

// A kill between writing the last commit's frame header and its page leaves that one frame
// broken at the log's end: a write that never returned, so nothing committed is lost.
TEST_F(LeftoverLogTest, ALogEndingInAnUnfinishedWriteIsReplayedWithoutItAndKeptInPlace) {
  run_until_it_ends();
  const std::size_t last = read_write_ahead_log(log_).frames - 1;
  {
    std::string one_before = log_;
    const std::size_t frame_bytes = 24 + 4096;
    one_before[32 + (last - 1) * frame_bytes + 24 + 100] ^= 0x10;
    EXPECT_TRUE(read_write_ahead_log(one_before).loses_commits())
        << "a break before the last commit is damage";
  }
  damage_frame(last);
  // The run never got to record that write in the log's index; without one, the log alone
  // tells.
  std::filesystem::remove(test::with_suffix(file_, "-shm"));
  const WalReading reading = read_write_ahead_log(log_);
  ASSERT_EQ(reading.dropped_commits, 1u);
  EXPECT_TRUE(reading.unfinished_last_write);
  EXPECT_FALSE(reading.loses_commits());

  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::opened) << opening.problem;
  EXPECT_EQ(opening.store->get_float("Totalcash"), static_cast<float>(kCommits - 1))
      << "the last sale's write had not returned";
  EXPECT_EQ(opening.store->get_int("levelno"), 2);
  EXPECT_FALSE(std::filesystem::exists(copy()));
  EXPECT_EQ(log.count("error"), 0) << ::testing::PrintToString(log.lines());
}

TEST_F(LeftoverLogTest, ALogWithADamagedHeaderIsKeptAsideWhole) {
  run_until_it_ends();
  log_[13] ^= 0x01;  // the checkpoint sequence, which the header's checksum covers
  test::write_bytes(log_file(), log_);
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_TRUE(log.contains("its header is damaged, so none of its"))
      << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(test::read_bytes(test::with_suffix(copy(), "-wal")) == log_);
  // The whole run was in the log, so the file alone holds no store yet: a new one starts in
  // it, and the copy keeps what the log held.
  EXPECT_EQ(opening.outcome, StoreOpenOutcome::created) << opening.problem;
}

TEST_F(LeftoverLogTest, ASecondDamagedLogDoesNotReplaceTheFirstCopy) {
  test::write_bytes(copy(), "an earlier copy");
  run_until_it_ends();
  damage_frame(5);
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_EQ(opening.damaged_copy, test::with_suffix(file_, ".damaged-2"));
  EXPECT_EQ(test::read_bytes(copy()), "an earlier copy");
}

TEST_F(LeftoverLogTest, ALogFarLargerThanTheGamesIsKeptAsideUnread) {
  run_until_it_ends();
  // Sparse: it takes no room on the disk.
  std::filesystem::resize_file(log_file(), 33u * 1024u * 1024u);
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_TRUE(log.contains("log left by an unfinished run is 34603008 bytes, far more than"))
      << ::testing::PrintToString(log.lines());
  EXPECT_EQ(std::filesystem::file_size(test::with_suffix(copy(), "-wal")), 33u * 1024u * 1024u);
  EXPECT_EQ(opening.store->get_int("levelno"), 2);
}

// The log cut short or emptied behind the game's back, its index left as the run left it: the
// index records how many frames of committed changes the log held, so what is gone is known.
struct CutLogCase {
  const char* name;
  void (*cut)(std::string& log);
  bool removed;  // the log is gone altogether
  friend void PrintTo(const CutLogCase& c, std::ostream* out) { *out << c.name; }
};

class CutLogTest : public LeftoverLogTest, public ::testing::WithParamInterface<CutLogCase> {};

TEST_P(CutLogTest, IsKeptAsideWithItsIndexAndWhatIsLostIsSaid) {
  run_until_it_ends();
  const path index = test::with_suffix(file_, "-shm");
  const std::string index_bytes = test::read_bytes(index);
  const WalIndexReading recorded = read_write_ahead_log_index(index_bytes);
  ASSERT_TRUE(recorded.ok);
  ASSERT_EQ(recorded.frames, read_write_ahead_log(log_).frames) << "the index as the run left it";
  EXPECT_EQ(frames_missing(recorded, log_), 0u) << "a whole log misses nothing";

  GetParam().cut(log_);
  if (GetParam().removed)
    std::filesystem::remove(log_file());
  else
    test::write_bytes(log_file(), log_);
  const std::size_t missing = recorded.frames - read_write_ahead_log(log_).replayed;

  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  const std::string said = fmt::format(
      "the write-ahead log left by an unfinished run was cut short: {} of the {} frames of "
      "committed changes its index records are gone, and the changes in them lost; kept the file "
      "and its log as they were as {}",
      missing, recorded.frames, copy().string());
  EXPECT_TRUE(log.contains("error: store " + file_.string() + ": " + said))
      << ::testing::PrintToString(log.lines());
  EXPECT_NE(opening.problem.find(said), std::string::npos) << opening.problem;
  EXPECT_EQ(opening.damaged_copy, copy());
  EXPECT_TRUE(test::read_bytes(test::with_suffix(copy(), "-shm")) == index_bytes)
      << "the index as it was";
  EXPECT_EQ(std::filesystem::exists(test::with_suffix(copy(), "-wal")), !GetParam().removed);
  // Play goes on from what is left, and the store works.
  EXPECT_NE(opening.outcome, StoreOpenOutcome::in_memory);
  EXPECT_LT(opening.store->get_float("Totalcash"), static_cast<float>(kCommits));
  opening.store->set_int("checkInCounter", 1);
  EXPECT_EQ(opening.store->get_int("checkInCounter"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cut, CutLogTest,
    ::testing::Values(CutLogCase{"ToHalf", [](std::string& log) { log.resize(log.size() / 2); },
                                 false},
                      CutLogCase{"ToItsHeader", [](std::string& log) { log.resize(32); }, false},
                      CutLogCase{"Emptied", [](std::string& log) { log.clear(); }, false},
                      CutLogCase{"Removed", [](std::string& log) { log.clear(); }, true}),
    test::CaseName{});

TEST_F(LeftoverLogTest, AnIndexThatDoesNotCheckOutSaysNothingOfACutLog) {
  run_until_it_ends();
  const path index = test::with_suffix(file_, "-shm");
  std::string index_bytes = test::read_bytes(index);
  index_bytes[16] ^= 0x01;  // the frame count in the first header, under its checksum
  test::write_bytes(index, index_bytes);
  EXPECT_FALSE(read_write_ahead_log_index(index_bytes).ok);
  log_.resize(log_.size() / 2);
  test::write_bytes(log_file(), log_);
  LogCapture log;
  StoreOpening opening = SqliteStore::open(file_);
  EXPECT_FALSE(std::filesystem::exists(copy()));
  EXPECT_EQ(log.count("error"), 0) << ::testing::PrintToString(log.lines());
}

// The reader's view of logs that are not SQLite's doing.
TEST(WriteAheadLogReading, BytesThatAreNoLogReplayNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loses;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"shorter than a header", std::string(20, 'x'), false},
      {"zero-filled", std::string(32 + 5 * (24 + 4096), '\0'), true},
      {"garbage", std::string(9000, '\x5a'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WalReading reading = read_write_ahead_log(c.bytes);
    EXPECT_FALSE(reading.header_ok);
    EXPECT_EQ(reading.replayed, 0u);
    EXPECT_EQ(reading.dropped, reading.frames) << "such a log is ignored whole";
    EXPECT_EQ(reading.loses_commits(), c.loses);
  }
}

}  // namespace
}  // namespace sk
