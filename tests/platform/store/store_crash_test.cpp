// The game killed in the middle of saving: what it committed is there on the next run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk {
namespace {

constexpr int kReportsBeforeKill = 300;
// Far more than the child gets through before the kill, so it dies while writing.
constexpr int kMaxWrites = 10000000;

std::string item_key(int round, int i) {
  return "shelf" + std::to_string(round) + "_" + std::to_string(i);
}

// The child's whole life: write, tell the parent each write is done, until killed.
[[noreturn]] void write_until_killed(const std::filesystem::path& file, int round, int report) {
  Log::set_echo(false);
  StoreOpening opening = SqliteStore::open(file);
  Store& store = *opening.store;
  for (int i = 0; i < kMaxWrites; ++i) {
    store.set_int(item_key(round, i), i);
    store.set_float("Totalcash", static_cast<float>(i));
    store.set_string("last", std::to_string(round) + ":" + std::to_string(i));
    if (write(report, &i, sizeof i) != sizeof i) break;
  }
  _exit(0);
}

// Starts a writer, kills it once it has reported enough writes, and returns the last write it
// reported done.
int run_and_kill(const std::filesystem::path& file, int round) {
  int pipe_ends[2];
  EXPECT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    write_until_killed(file, round, pipe_ends[1]);
  }
  close(pipe_ends[1]);
  int last = -1;
  int reports = 0;
  int done = 0;
  while (read(pipe_ends[0], &done, sizeof done) == sizeof done) {
    last = done;
    if (++reports == kReportsBeforeKill) kill(child, SIGKILL);
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
  return last;
}

TEST(StoreCrashTest, EveryWriteReportedDoneSurvivesAKill) {
  test::TempDir dir;
  const auto file = dir / kStoreFileName;
  std::vector<int> last_done;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    last_done.push_back(run_and_kill(file, round));
    ASSERT_GE(last_done.back(), kReportsBeforeKill - 1);

    LogCapture log;
    StoreOpening next = SqliteStore::open(file);
    ASSERT_EQ(next.outcome, StoreOpenOutcome::opened) << next.problem;
    for (int r = 0; r <= round; ++r)
      for (int i = 0; i <= last_done[r]; ++i)
        ASSERT_EQ(next.store->get_int(item_key(r, i), -1), i) << item_key(r, i);
    // The writer may have got further than its last report, never less far.
    EXPECT_GE(next.store->get_float("Totalcash"), static_cast<float>(last_done.back()));
    const std::string last = next.store->get_string("last");
    EXPECT_EQ(last.substr(0, last.find(':')), std::to_string(round));
    EXPECT_GE(std::stoi(last.substr(last.find(':') + 1)), last_done.back());
  }
}

// A first start killed before the new file's first commit (it is not in WAL mode yet) leaves a
// rollback journal to undo; the next start undoes it and makes its store there, not in memory.
TEST(StoreCrashTest, AFirstStartKilledBeforeItsFirstCommitMakesTheStoreOnTheNextStart) {
  test::TempDir dir;
  const auto file = dir / kStoreFileName;
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A cache of two pages spills the transaction into the file before it commits.
    sqlite3_exec(db,
                 "PRAGMA cache_size = 2; BEGIN; CREATE TABLE first_moments (x); "
                 "INSERT INTO first_moments VALUES (randomblob(100000));",
                 nullptr, nullptr, nullptr);
    _exit(0);  // as killed: no commit, no close
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GT(std::filesystem::file_size(file), 0u);
  ASSERT_GT(std::filesystem::file_size(dir / (std::string(kStoreFileName) + "-journal")), 0u);

  LogCapture log;
  StoreOpening next = SqliteStore::open(file);
  EXPECT_EQ(next.outcome, StoreOpenOutcome::created) << next.problem;
  EXPECT_EQ(log.count("error"), 0) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(next.damaged_copy.empty());
  next.store->set_float("Totalcash", 4.5f);
  next.store.reset();
  EXPECT_EQ(SqliteStore::open(file).store->get_float("Totalcash"), 4.5f) << "it was saved";
}

}  // namespace
}  // namespace sk
