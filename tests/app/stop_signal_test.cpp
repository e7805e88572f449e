// A logout or Ctrl-C mid-day: the runner stops at the end of the frame, keeps the day as the
// pause button does, says so in its summary and exits with the signal's code; the next start
// finds the shop as the summary left it.
#include <signal.h>

#include <sqlite3.h>

#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct StopCase {
  int signal;
  const char* name;
  int exit_code;
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

// The names of the snapshots in the saves, or "unreadable".
std::string snapshot_names(const std::filesystem::path& saves) {
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  std::string names = "unreadable";
  if (sqlite3_open_v2(saves.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT name FROM snapshots ORDER BY name", -1, &rows, nullptr) ==
          SQLITE_OK) {
    names.clear();
    while (sqlite3_step(rows) == SQLITE_ROW)
      names += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "\n";
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return names;
}

TEST_P(StopSignal, MidDayTheRunnerKeepsTheDayAndSaysSo) {
  const StopCase& c = GetParam();
  TempDir data;
  // Far more customers than the run lives for: the signal comes with the shop open, the guide
  // long over, once the progress lines say some customers were served.
  const RunnerResult run = run_runner_and_signal(
      {"--mode", "grocery", "--customers", "100000", "--data-dir", data.path().string()}, c.signal,
      [](const std::string& err) {
        static const std::regex kServing(R"(GamePlay +grocery +(\d+) served)");
        for (auto line = std::sregex_iterator(err.begin(), err.end(), kServing);
             line != std::sregex_iterator(); ++line)
          if (std::stoi((*line)[1].str()) >= 20) return true;
        return false;
      });
  ASSERT_EQ(run.exit_code, c.exit_code) << run.err;
  EXPECT_THAT(run.out, HasSubstr(std::string("STOPPED by ") + c.name +
                                 " at the end of a frame in GamePlay; the day kept as the pause "
                                 "button keeps it"));
  EXPECT_THAT(run.out, HasSubstr("store: ok; saves: ok"));
  EXPECT_THAT(run.out, HasSubstr("chart: ")) << "the summary is whole";
  EXPECT_THAT(run.out, Not(HasSubstr("game time in the shop 00:00:00"))) << "the day counts";
  EXPECT_EQ(snapshot_names(data / "saves" / "saves.sqlite3"), "GamePlay.snapshot.json\n")
      << "the shop's snapshot was written as the run stopped";

  // The next start restores the snapshot beside the store it was written with: the cash the
  // summary gave, and every saved customer and shelf item back in its place.
  std::smatch cash;
  ASSERT_TRUE(std::regex_search(run.out, cash, std::regex(R"(\n  cash (\d+\.\d\d), level)")))
      << run.out;
  const RunnerResult next = run_runner(
      {"--idle", "--mode", "grocery", "--seconds", "0.1", "--data-dir", data.path().string()});
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_THAT(next.out, HasSubstr("cash: " + cash[1].str()));
  EXPECT_THAT(next.err, Not(HasSubstr("could not be restored")));
  EXPECT_THAT(next.err, Not(HasSubstr("out of range")));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{SIGTERM, "SIGTERM", 143},
                                           StopCase{SIGINT, "SIGINT", 130}),
                         CaseName{});

}  // namespace
}  // namespace sk::test
