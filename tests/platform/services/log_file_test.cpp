/*
 * Starts the log file in a temporary folder, writes through Log, stops it and reads the folder
 * back, to check the form of the lines, appending, turnover by size and what happens when the
 * folder cannot be had. The tests that read the log back stop it first, so they look at a closed
 * file. The running log file and the echo settings belong to the whole process, so the fixture
 * puts them back after each test.
 */
#include "platform/services/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/set_environment.h"
#include "common/temp_dir.h"
#include "platform/services/log.h"

namespace sk {
namespace {

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_all(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The log file as the game runs with it: started, written through the log, stopped.
class LogFileSink : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, when the test's own stop_log_file was never reached. In a
  // passing test this is often the second stop in a row, or a stop with nothing started, so
  // stopping must be harmless then.
  void TearDown() override {
    stop_log_file();
    Log::set_echo(true);
    Log::set_echo_level(LogLevel::info);
  }
  std::filesystem::path log() const { return folder() / "storekeeper.log"; }
  // The fixture does not make this folder. Tests that start the log without create_directories
  // rely on start_log_file to make both levels, "state" and "storekeeper".
  std::filesystem::path folder() const { return dir_ / "state" / "storekeeper"; }
  test::TempDir dir_;
};

TEST_F(LogFileSink, EveryLineGoesToTheFileWithTheTimeAndTheLevelWhateverStderrShows) {
  ASSERT_TRUE(start_log_file("storekeeper-test", folder()));
  // stderr keeps to the warnings, as the autopilot has it; the file keeps everything.
  Log::set_echo_level(LogLevel::warning);
  Log::info("the splash is up");
  Log::warning("services.json: bad value");
  Log::error("cannot write the store");
  stop_log_file();
  // The fourth line comes after the stop and must not reach the file, which is why three lines are
  // expected below.
  Log::info("after the file is closed");

  const std::vector<std::string> lines = lines_of(read_all(log()));
  ASSERT_EQ(lines.size(), 3u) << read_all(log());
  // Only the shape can be checked, as the time and the number in brackets change from run to run:
  // UTC with milliseconds, the name given at the start, then a number.
  const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z storekeeper-test\[\d+\] )");
  const char* levels[] = {"info: the splash is up", "warning: services.json: bad value",
                          "error: cannot write the store"};
  // Line i is held against level i, so this checks the order of the lines as well as their text.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_search(lines[i], stamp)) << lines[i];
    EXPECT_NE(lines[i].find(levels[i]), std::string::npos) << lines[i];
  }
}

TEST_F(LogFileSink, ALaterStartAddsToTheFile) {
  ASSERT_TRUE(start_log_file("first", folder()));
  Log::info("first run");
  stop_log_file();
  // The second start finds the first run's file in place; opening it afresh would lose "first
  // run".
  ASSERT_TRUE(start_log_file("second", folder()));
  Log::info("second run");
  stop_log_file();
  const std::string text = read_all(log());
  EXPECT_NE(text.find("first run"), std::string::npos);
  EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST_F(LogFileSink, AFilePastTheLimitIsTurnedOverAtStartKeepingThree) {
  std::filesystem::create_directories(folder());
  write_all(log(), std::string(2000, 'a') + "\n");
  write_all(folder() / "storekeeper.log.1", "older\n");
  write_all(folder() / "storekeeper.log.2", "older still\n");
  write_all(folder() / "storekeeper.log.3", "oldest\n");

  // The log holds 2001 bytes, over the limit of 1000, so the start moves each file up by one: the
  // log to .1, "older" to .2, "older still" to .3. With three kept, "oldest" drops out and no .4
  // appears.
  ASSERT_TRUE(start_log_file("storekeeper-test", folder(), {.rotate_over_bytes = 1000, .kept = 3}));
  Log::info("a new run");
  stop_log_file();

  EXPECT_EQ(lines_of(read_all(log())).size(), 1u);
  EXPECT_NE(read_all(log()).find("a new run"), std::string::npos);
  // 2000 letters and the newline: the file is moved whole, not trimmed to the limit.
  EXPECT_EQ(read_all(folder() / "storekeeper.log.1").size(), 2001u);
  EXPECT_EQ(read_all(folder() / "storekeeper.log.2"), "older\n");
  EXPECT_EQ(read_all(folder() / "storekeeper.log.3"), "older still\n");
  EXPECT_FALSE(std::filesystem::exists(folder() / "storekeeper.log.4"));
}

TEST_F(LogFileSink, AFileUnderTheLimitIsKeptAtStart) {
  std::filesystem::create_directories(folder());
  write_all(log(), "yesterday\n");
  ASSERT_TRUE(start_log_file("storekeeper-test", folder(), {.rotate_over_bytes = 1000, .kept = 3}));
  stop_log_file();
  // Ten bytes are under the limit, and nothing was logged, so equality also shows that a start and
  // a stop write nothing of their own.
  EXPECT_EQ(read_all(log()), "yesterday\n");
  EXPECT_FALSE(std::filesystem::exists(folder() / "storekeeper.log.1"));
}

TEST_F(LogFileSink, ALongRunTurnsTheFileOverAsItGoesAndKeepsItsSizeBounded) {
  ASSERT_TRUE(start_log_file("storekeeper-test", folder(), {.rotate_over_bytes = 4000, .kept = 2}));
  // Each line takes more than 60 bytes with its stamp, so the run writes over 60,000 bytes, while
  // the log and its two kept files hold about 12,000. The file has to turn over many times between
  // start and stop.
  for (int i = 0; i < 1000; ++i) Log::info(fmt::format("customer {} served", i));
  stop_log_file();
  // The 200 bytes above the limit leave room for the line that crosses it.
  EXPECT_LE(std::filesystem::file_size(log()), 4200u);
  EXPECT_TRUE(std::filesystem::exists(folder() / "storekeeper.log.2"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "storekeeper.log.3"));
  EXPECT_NE(read_all(log()).find("customer 999 served"), std::string::npos);
}

TEST_F(LogFileSink, AFolderThatCannotBeHadIsOneWarningAndTheLogGoesOn) {
  write_all(dir_ / "a file", "not a folder\n");
  std::filesystem::create_directories(dir_ / "with a link");
  // The link points to a file that does not exist. Opening the log through it would create
  // elsewhere.log, which the last check of this test rules out.
  std::filesystem::create_symlink(dir_ / "elsewhere.log", dir_ / "with a link" / "storekeeper.log");
  struct Case {
    const char* name;
    std::filesystem::path folder;
  };
  const std::vector<Case> cases = {
      {"a file in the folder's place", dir_ / "a file"},
      {"a folder under a file", dir_ / "a file" / "storekeeper"},
      {"a link in the log's place", dir_ / "with a link"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_FALSE(start_log_file("storekeeper-test", c.folder)) << c.name;
    Log::info("the game goes on");
    // The two lines are the warning from the failed start and the message logged after it; the
    // capture is new for each case, so counts do not add up.
    EXPECT_EQ(capture.lines().size(), 2u) << c.name;
    EXPECT_EQ(capture.count("warning: "), 1) << c.name;
    EXPECT_TRUE(capture.contains("the log goes to stderr only")) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere.log"));
}

TEST_F(LogFileSink, TheFileIsInTheStateFolderElseUnderHome) {
  const test::SetEnvironment home("HOME", dir_.path().string());
  {
    const test::SetEnvironment state("XDG_STATE_HOME", (dir_ / "state").string());
    EXPECT_EQ(log_folder(), folder());
  }
  // A relative XDG_STATE_HOME counts as not set, so the folder comes from HOME, with .local/state
  // put in between.
  const test::SetEnvironment relative("XDG_STATE_HOME", "relative/state");
  EXPECT_EQ(log_folder(), dir_ / ".local" / "state" / "storekeeper");
}

}  // namespace
}  // namespace sk
