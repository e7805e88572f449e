// Where the runner keeps what is not the shop, started as a player starts it: the log in the
// state folder, the remote answer's cache in the cache folder. A data folder named on the
// command line keeps its cache to itself.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/set_environment.h"
#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// A file that cannot be opened gives an empty string, so a missing file fails in the caller's
// comparison instead of stopping here.
std::string read_all(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A player's desktop of the test's own: the four XDG folders in a fresh home.
class PlayersDesktop : public ::testing::Test {
 protected:
  fs::path data() const { return home_ / "data" / "storekeeper"; }
  fs::path cache() const { return home_ / "cache" / "storekeeper"; }
  fs::path state() const { return home_ / "state" / "storekeeper"; }
  // The server's answer, with a switch on, so there is something to cache.
  static void answer_from_the_server(const fs::path& data_folder) {
    fs::create_directories(data_folder);
    std::ofstream(data_folder / "remote_config.json") << R"({"Enable_Reward": false})";
  }
  // Without `more` the command line names no data folder, which leaves the folders to the
  // environment the fixture has set.
  RunnerResult play(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--customers", "1", "--mode", "grocery", "--quiet"};
    args.insert(args.end(), more.begin(), more.end());
    return run_runner(args);
  }

  // Must stay the first member: members are built in declaration order, and the variables below
  // take their values from its path. They are also destroyed before it.
  TempDir home_;
  SetEnvironment home_var_{"HOME", home_.path().string()};
  SetEnvironment data_var_{"XDG_DATA_HOME", (home_ / "data").string()};
  SetEnvironment cache_var_{"XDG_CACHE_HOME", (home_ / "cache").string()};
  SetEnvironment state_var_{"XDG_STATE_HOME", (home_ / "state").string()};
};

TEST_F(PlayersDesktop, TheRemoteAnswerIsCachedInTheCacheFolderAndTheLogInTheStateFolder) {
  answer_from_the_server(data());
  const RunnerResult result = play();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The cache is the answer written out anew, indented by two spaces and ended with a newline, not
  // a byte-for-byte copy of the one-line file.
  EXPECT_EQ(read_all(cache() / "remote_config.cache.json"), "{\n  \"Enable_Reward\": false\n}\n");
  EXPECT_FALSE(fs::exists(data() / "remote_config.cache.json")) << "not among the shop's files";
  const std::string log = read_all(state() / "storekeeper.log");
  EXPECT_THAT(log, HasSubstr("storekeeper-headless["));
  EXPECT_THAT(log, HasSubstr("] info: store "));
  // The pattern has to match the whole string, so only the first line is given to it. An empty log
  // gives an empty line, which fails.
  EXPECT_THAT(log.substr(0, log.find('\n')),
              MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z storekeeper-headless.*"));
}

TEST_F(PlayersDesktop, AnOlderGamesCacheInTheDataFolderIsLeftAlone) {
  answer_from_the_server(data());
  // Holds another key than the server's answer, so a cache written over it or merged into it would
  // change the text compared below.
  std::ofstream(data() / "remote_config.cache.json") << R"({"_adsEnabler": true})";
  const RunnerResult result = play();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_all(data() / "remote_config.cache.json"), R"({"_adsEnabler": true})");
  // Shows that this run did cache an answer; otherwise the old file could be unchanged merely
  // because nothing was written.
  EXPECT_TRUE(fs::exists(cache() / "remote_config.cache.json"));
}

TEST_F(PlayersDesktop, ADataFolderNamedOnPurposeKeepsItsCacheInside) {
  {
    TempDir own;
    answer_from_the_server(own.path());
    const RunnerResult result = play({"--data-dir", own.path().string()});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(fs::exists(own / "remote_config.cache.json")) << "--data-dir";
  }
  {
    TempDir own;
    answer_from_the_server(own.path());
    // Has to be alive while the game plays: this time the folder is named by the variable alone,
    // with no argument.
    const SetEnvironment named("STOREKEEPER_DATA_DIR", own.path().string());
    const RunnerResult result = play();
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(fs::exists(own / "remote_config.cache.json")) << "STOREKEEPER_DATA_DIR";
  }
  // Looks at the parent folder, which the fixture names but never creates, so anything cached
  // there by either run would show.
  EXPECT_FALSE(fs::exists(home_ / "cache")) << "the player's cache is not touched";
}

TEST_F(PlayersDesktop, AStateFolderThatCannotBeHadIsOneWarningAndThePlayGoesOn) {
  // The parent must exist first, or the stream below could not create its file.
  fs::create_directories(home_ / "state");
  // A plain file under the folder's name blocks it whatever the user's permissions are.
  std::ofstream(state()) << "a file where the log's folder would be\n";
  const RunnerResult result = play();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("cannot make the log folder"));
  // The first and last places being equal means one mention, or none at all, so this relies on the
  // check above having found it.
  EXPECT_EQ(result.err.find("log folder"), result.err.rfind("log folder")) << "said once";
}

}  // namespace
}  // namespace sk::test
