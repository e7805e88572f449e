// The runner's command line: anything but a plain value is refused with the usage line, before
// the game starts.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;

// One option and the value given to it, passed either as two words or joined by '='.
struct OptionCase {
  const char* option;
  const char* value;
};

// Puts a complete, valid idle run in front of the option under test, so a refusal comes from that
// option alone. The pair goes last: for {"--seconds", "0.5"} the command line holds --seconds
// twice, first 0 and then 0.5. The zero seconds keep the runs short when a value is accepted.
class RunnerOptions : public ::testing::Test {
 protected:
  RunnerResult run(const char* option, const char* value) {
    return run_runner({"--idle", "--mode", "grocery", "--data-dir", data_.path().string(),
                       "--seconds", "0", option, value});
  }
  TempDir data_;
};

TEST_F(RunnerOptions, ValuesThatAreNotPlainNumbersAreRefusedWithTheUsageLine) {
  // Many of these are forms that strtod or strtoull would take: "nan", "0x10", " 5", "+5", "5e1",
  // "1.". Others sit just past what a type holds: 18446744073709551616 is 2^64, one more than an
  // unsigned 64-bit seed can be, and 2147483648 is 2^31, one more than a signed 32-bit count can
  // be.
  const OptionCase cases[] = {
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--seconds", "0x10"},
      {"--seconds", " 5"},
      {"--seconds", "5 "},
      {"--seconds", "-1"},
      {"--seconds", "+5"},
      {"--seconds", "5e1"},
      {"--seconds", "1."},
      {"--seconds", "86400.5"},
      {"--seconds", ""},
      {"--seed", "-1"},
      {"--seed", "12345678901234567890123456"},
      {"--seed", "18446744073709551616"},
      {"--seed", "0x10"},
      {"--seed", " 7"},
      {"--seed", "7 "},
      {"--seed", "+7"},
      {"--seed", ""},
      {"--customers", "0"},
      {"--customers", "1.5"},
      {"--customers", "1e3"},
      {"--customers", "2147483648"},
      {"--days", "0"},
      {"--days", "1001"},
      {"--days", "2.5"},
      {"--mode", "Grocery"},
      {"--state-at", "0"},
      {"--state-at", "-3"},
  };
  for (const OptionCase& c : cases) {
    // Both spellings must refuse alike. The joined one writes the whole command line with '=', so
    // an empty value arrives as "--seed=" rather than as a separate empty word.
    for (const bool joined : {false, true}) {
      // The quotes make a leading or trailing space, or an empty value, visible in a failure
      // message.
      SCOPED_TRACE(std::string(c.option) + (joined ? "=" : " ") + "'" + c.value + "'");
      const RunnerResult result =
          joined ? run_runner({"--idle", "--mode=grocery", "--data-dir=" + data_.path().string(),
                               "--seconds=0", std::string(c.option) + "=" + c.value})
                 : run(c.option, c.value);
      EXPECT_EQ(result.exit_code, 2);
      EXPECT_THAT(result.err, HasSubstr(std::string("storekeeper-headless: ") + c.option));
      EXPECT_THAT(result.err, HasSubstr("usage: storekeeper-headless"));
      EXPECT_EQ(result.out, "") << "the game did not start";
      // The folder exists before the run and is shared by all the cases, so a file left by any of
      // them fails this check from then on.
      EXPECT_TRUE(std::filesystem::is_empty(data_.path())) << "nothing was played";
    }
  }
}

TEST_F(RunnerOptions, PlainValuesStartTheGame) {
  // 18446744073709551615 is 2^64 - 1, the largest seed; the next number up is among the refused
  // values above, so the two tests together fix the limit.
  const OptionCase cases[] = {{"--seconds", "0"},
                              {"--seconds", "0.5"},
                              {"--seed", "0"},
                              {"--seed", "18446744073709551615"}};
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    const RunnerResult result = run(c.option, c.value);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("mode: grocery"));
  }
}

// Each job takes only the options that mean something to it; any other, or two jobs at once,
// is refused before anything is played, saying which option does not apply to which job.
TEST_F(RunnerOptions, OptionsThatDoNotApplyToTheJobAreRefused) {
  // `reason` need only be part of the message, so some cases leave off the ending that names the
  // job an option belongs to.
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // This file is never made. The --replay cases must therefore be refused for their options, with
  // exit code 2, before the recording is looked for; a missing recording alone ends with 4.
  const std::string recording = (data_ / "day.skr").string();
  // The two-job messages name the jobs in a fixed order, whatever the order on the command line:
  // --replay followed by --autopilot is still reported as "--autopilot and --replay". With no job
  // named, the autopilot's rules apply, as the case with --seconds alone shows.
  const Case cases[] = {
      {{"--idle", "--record", recording}, "--record does not apply to --idle"},
      {{"--idle", "--customers", "3"}, "--customers does not apply to --idle"},
      {{"--idle", "--hash"}, "--hash does not apply to --idle"},
      {{"--idle", "--hash-every=10"}, "--hash-every does not apply to --idle"},
      {{"--idle", "--quiet"}, "--quiet does not apply to --idle"},
      {{"--idle", "--days", "2"}, "--days does not apply to --idle"},
      {{"--days", "2", "--customers", "3"}, "--customers and --days are two ends"},
      {{"--replay", recording, "--customers", "3"}, "--customers does not apply to --replay"},
      {{"--replay", recording, "--seed", "3"}, "--seed does not apply to --replay"},
      {{"--replay", recording, "--mode", "grocery"}, "--mode does not apply to --replay"},
      {{"--replay", recording, "--seconds", "3"}, "--seconds does not apply to --replay"},
      {{"--replay", recording, "--hash"}, "--hash does not apply to --replay"},
      {{"--idle", "--state-at", "60"}, "--state-at does not apply to --idle (only to --replay)"},
      {{"--seconds", "3"}, "--seconds does not apply to the autopilot (only to --idle)"},
      {{"--autopilot", "--seconds=3"}, "--seconds does not apply to the autopilot"},
      {{"--autopilot", "--idle"}, "--autopilot and --idle are two jobs"},
      {{"--idle", "--replay", recording}, "--idle and --replay are two jobs"},
      {{"--replay", recording, "--autopilot"}, "--autopilot and --replay are two jobs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    // This folder is not created beforehand, so its absence after the run shows that the refusal
    // came before the data folder was even set up.
    args.insert(args.end(), {"--data-dir", (data_ / "data").string()});
    const RunnerResult result = run_runner(args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    EXPECT_THAT(result.err, HasSubstr("usage: storekeeper-headless"));
    EXPECT_EQ(result.out, "") << "the game did not start";
    EXPECT_FALSE(std::filesystem::exists(data_ / "data")) << "nothing was played";
    EXPECT_FALSE(std::filesystem::exists(recording)) << "no recording was written";
  }
}

// `--option=value` plays as `--option value` does: the autopilot's day goes into that folder.
TEST_F(RunnerOptions, JoinedValuesPlayIntoTheFolderNamed) {
  const RunnerResult result = run_runner({"--data-dir=" + data_.path().string(), "--mode=grocery",
                                          "--customers=1", "--seed=7", "--quiet", "--hash"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("seed 7"));
  // Only the grocery was asked for, so the summary has to say that the other mode was left out.
  EXPECT_THAT(result.out, HasSubstr("electronics: not played"));
  EXPECT_THAT(result.out, HasSubstr("hash final "));
  EXPECT_TRUE(std::filesystem::exists(data_ / "store.sqlite3"));
  EXPECT_TRUE(std::filesystem::exists(data_ / "autopilot-chart.png"));
}

// A recording is written when the game ends; a place it cannot be written is refused before the
// game starts, not after a whole game was played.
TEST(RecordPlace, APlaceTheRecordingCannotBeWrittenIsRefusedAtOnce) {
  struct Case {
    const char* name;
    const char* file;  // in the test's folder
    const char* reason;
  };
  // Each path fails at a different point: "data" exists but is a folder, "nowhere" is a parent
  // that does not exist, and "locked" is a parent that exists but takes no new files.
  const Case cases[] = {
      {"a folder", "data", "is a folder"},
      {"a missing folder", "nowhere/game.skr", "is not there"},
      {"a read-only folder", "locked/game.skr", "cannot be written: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the permissions changed for one cannot affect the next.
    TempDir place;
    std::filesystem::create_directory(place / "data");
    std::filesystem::create_directory(place / "locked");
    // Replaces all the permission bits, leaving the owner read and search only. Search has to
    // stay: without it the path could not be looked up inside the folder, and the test would no
    // longer be about writing.
    std::filesystem::permissions(
        place / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // As an ordinary user, for whom the read-only folder is read-only.
    const RunnerResult result =
        run_runner({"--mode", "grocery", "--customers", "1", "--quiet", "--data-dir",
                    (place / "data").string(), "--record", (place / c.file).string()},
                   &place.path());
    // Write permission comes back before TempDir clears up, since removing anything inside the
    // folder would need it.
    std::filesystem::permissions(place / "locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.err, HasSubstr("--record cannot write there: "));
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    EXPECT_THAT(result.err, HasSubstr("usage: storekeeper-headless"));
    EXPECT_EQ(result.out, "") << "the game did not start";
    // The test made this folder itself, so it is checked for being empty, not for being absent.
    EXPECT_TRUE(std::filesystem::is_empty(place / "data")) << "nothing was played";
  }
}

}  // namespace
}  // namespace sk::test
