// The outside services' settings file: every value it may set, and bad input named with its
// place, the file kept aside and every value back at its default.
#include "monetisation/services_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/services/log.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Writes a services settings file into a temporary folder, reads it back through
// read_services_settings and checks the settings, the log and the files left behind. The fixture's
// tests share one folder per test and go from no file, through a full one and a table of bad ones,
// to paths that stay inside their folders. The last test stands outside the fixture, because it
// needs separate data and cache folders with other files around them. Log captures are made before
// the read, since the complaint is logged during that call.
class ServicesSettingsFile : public ::testing::Test {
 protected:
  fs::path file() const { return dir / std::string(kServicesSettingsFile); }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next line reads it.
  void write(const std::string& text) const { std::ofstream(file()) << text; }
  test::TempDir dir;
};

// A missing file is no error: the log stays empty. With one folder given, the cache file is placed
// in the data folder as well.
TEST_F(ServicesSettingsFile, WithoutAFileEveryServiceHasItsDefaults) {
  LogCapture log;
  const ServicesSettings s = read_services_settings(dir.path());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.ad_unit_ids.rewarded, "local-rewarded");
  EXPECT_EQ(s.ad_unit_ids.banner, "local-banner");
  EXPECT_FLOAT_EQ(s.ad_network.fill_rate, 1.0f);
  EXPECT_EQ(s.remote_config.answer_file, dir / "remote_config.json");
  EXPECT_EQ(s.remote_config.cache_file, dir / "remote_config.cache.json");
  EXPECT_EQ(s.push_messaging.dependency_status, DependencyStatus::available);
}

// Fractions such as 0.25, 0.5 and 0.75 are exact in binary, so they come through text and float
// unchanged. Whole numbers are written for some of the seconds, which shows that 2 is taken as
// well as 3.5.
TEST_F(ServicesSettingsFile, EveryValueCanBeSet) {
  write(R"({
    "ad_unit_ids": {"app_open": "a", "banner": "b", "native_banner": "n", "interstitial": "i",
                    "rewarded_interstitial": "ri", "rewarded": "r"},
    "ad_network": {"app_id": "app", "fill_rate": 0.25, "initialize_seconds": 2,
                   "load_seconds": 3.5, "show_failure_rate": 0.5, "reward_rate": 0.75,
                   "closable_after_seconds": 15, "seed": 42},
    "remote_config": {"answer_file": "answers/server.json", "cache_file": "cache.json",
                      "fetch_seconds": 1.5},
    "push_messaging": {"dependency_status": "unavailable_updating", "check_seconds": 0.5,
                       "token_seconds": 4, "seed": 9}
  })");
  const ServicesSettings s = read_services_settings(dir.path());
  EXPECT_EQ(s.ad_unit_ids.app_open, "a");
  EXPECT_EQ(s.ad_unit_ids.native_banner, "n");
  EXPECT_EQ(s.ad_unit_ids.rewarded_interstitial, "ri");
  EXPECT_EQ(s.ad_network.app_id, "app");
  EXPECT_FLOAT_EQ(s.ad_network.fill_rate, 0.25f);
  EXPECT_DOUBLE_EQ(s.ad_network.initialize_seconds, 2.0);
  EXPECT_DOUBLE_EQ(s.ad_network.load_seconds, 3.5);
  EXPECT_FLOAT_EQ(s.ad_network.show_failure_rate, 0.5f);
  EXPECT_FLOAT_EQ(s.ad_network.reward_rate, 0.75f);
  EXPECT_DOUBLE_EQ(s.ad_network.closable_after_seconds, 15.0);
  EXPECT_EQ(s.ad_network.seed, 42u);
  // Relative names are resolved against the folder passed to the reader and not against the
  // working directory.
  EXPECT_EQ(s.remote_config.answer_file, dir / "answers/server.json");
  EXPECT_EQ(s.remote_config.cache_file, dir / "cache.json");
  EXPECT_DOUBLE_EQ(s.remote_config.fetch_seconds, 1.5);
  EXPECT_EQ(s.push_messaging.dependency_status, DependencyStatus::unavailable_updating);
  EXPECT_DOUBLE_EQ(s.push_messaging.token_seconds, 4.0);
  EXPECT_EQ(s.push_messaging.seed, 9u);
  EXPECT_TRUE(fs::exists(file())) << "a good file stays where it is";
}

// One bad file: its content, and the start of the complaint expected right after the file's path.
// The text in says may stop early, as the check looks for it inside the log line.
struct BadInput {
  const char* name;
  std::string text;
  std::string says;
};

// Columns count from 1. In the first case the comma after 0.5 is column 33, so the brace that
// should have been a key is column 34. In the case 100,000 deep the outer object is level 1 and
// the first bracket, at column 16, is level 2, which puts level 65 at column 79. In the next case
// the first bracket is level 3 at column 30, so level 65 falls on column 92.
TEST_F(ServicesSettingsFile, BadInputIsNamedWithItsPlaceKeptAsideAndTheDefaultsAreUsed) {
  const std::vector<BadInput> cases = {
      {"not JSON", "{\"ad_network\": {\"fill_rate\": 0.5,}}", "not valid JSON: line 1, column 34"},
      {"not an object", "[1, 2]", "the settings must be an object of sections"},
      {"an unknown section", R"({"ads": {}})", "ads: this section does not exist"},
      {"a section that is no object", R"({"ad_network": 3})",
       "ad_network: an object is expected, not 3"},
      {"a rate above one", R"({"ad_network": {"fill_rate": 2}})",
       "ad_network.fill_rate: a number from 0 to 1 is expected, not 2"},
      {"a negative wait", R"({"ad_network": {"load_seconds": -1}})",
       "ad_network.load_seconds: a number of seconds from 0 to 86400 is expected, not -1"},
      {"a seed that is no whole number", R"({"ad_network": {"seed": 1.5}})",
       "ad_network.seed: a whole number of 0 or more is expected, not 1.5"},
      {"an id that is no text", R"({"ad_unit_ids": {"rewarded": 7}})",
       "ad_unit_ids.rewarded: a text is expected, not 7"},
      {"a misspelt setting", R"({"ad_network": {"fil_rate": 0.5}})",
       "ad_network.fil_rate: this setting does not exist"},
      {"an unknown status", R"({"push_messaging": {"dependency_status": "broken"}})",
       "push_messaging.dependency_status: a dependency status such as \"available\""},
      {"a cache that leads out", R"({"remote_config": {"cache_file": "../../x.json"}})",
       "remote_config.cache_file: a file inside the cache folder is expected: \"../../x.json\" "
       "leads out of the folder"},
      {"an absolute cache", R"({"remote_config": {"cache_file": "/tmp/x.json"}})",
       "remote_config.cache_file: a file inside the cache folder is expected: \"/tmp/x.json\" is "
       "an absolute path"},
      {"an answer that leads out", R"({"remote_config": {"answer_file": "a/../../x.json"}})",
       "remote_config.answer_file: a file inside the data folder is expected"},
      {"100,000 deep", "{\"ad_network\": " + std::string(100000, '[') + "}",
       "not valid JSON: line 1, column 79: nested deeper than 64 levels"},
      {"10,000 deep",
       "{\"ad_network\": {\"fill_rate\": " + std::string(10000, '[') + std::string(10000, ']') +
           "}}",
       "not valid JSON: line 1, column 92: nested deeper than 64 levels"},
      {"a megabyte of id",
       "{\"ad_unit_ids\": {\"rewarded\": [\"" + std::string(1 << 20, 'x') + "\"]}}",
       "ad_unit_ids.rewarded: a text is expected, not [\"xxxxxxxxxx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is emptied for each case, so that the name ending in .damaged-1 is free again and
    // the file found there is this case's own.
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
    write(c.text);
    // A capture for each case, so the count of one line below covers a single read.
    LogCapture log;
    // A good value next to the bad one is not taken either: the whole file is set aside.
    const ServicesSettings s = read_services_settings(dir.path());
    EXPECT_FLOAT_EQ(s.ad_network.fill_rate, 1.0f);
    EXPECT_DOUBLE_EQ(s.ad_network.load_seconds, 1.0);
    EXPECT_EQ(s.ad_unit_ids.rewarded, "local-rewarded");
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    // This matters for the last case, where the rejected value holds 1,048,576 characters and the
    // line may quote just its beginning.
    EXPECT_LT(line.size(), 500u) << "a short excerpt, not the whole value";
    // The path, a colon and the complaint must stand together, so the line tells which file and
    // which setting to mend.
    EXPECT_NE(line.find(file().string() + ": " + c.says), std::string::npos) << line;
    const fs::path aside = file().string() + ".damaged-1";
    EXPECT_NE(line.find("the defaults are used and it is kept as " + aside.string()),
              std::string::npos)
        << line;
    // The bad file is moved and not copied: its old name is free, and its bytes are found
    // unchanged under the new one.
    EXPECT_FALSE(fs::exists(file()));
    std::ifstream in(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "kept as it was";
  }
}

// The answer is named inside the data folder, the cache inside the cache folder.
TEST_F(ServicesSettingsFile, AFileInsideItsFolderMayBeNamed) {
  // A second folder, so that a path resolved against the wrong one would not match.
  test::TempDir cache;
  write(R"({"remote_config": {"answer_file": "server/./answer.json",
                              "cache_file": "answers/x.json"}})");
  LogCapture log;
  const ServicesSettings s = read_services_settings(dir.path(), cache.path());
  EXPECT_TRUE(log.lines().empty());
  // Paths compare by their parts, so the "." in server/./answer.json must have been dropped for
  // this to be equal.
  EXPECT_EQ(s.remote_config.answer_file, dir / "server/answer.json");
  EXPECT_EQ(s.remote_config.cache_file, cache / "answers/x.json");
  EXPECT_EQ(default_services_settings(dir.path(), cache.path()).remote_config.cache_file,
            cache / "remote_config.cache.json");
}

// The cache folder two levels down, where "../../x.json" would be a file of the machine's.
TEST(ServicesSettingsOutside, NoFileOutsideTheCacheFolderIsWrittenOrSetAside) {
  // From player/cache, "../../x.json" climbs to the top folder itself. Everything the test could
  // reach by mistake therefore still lies inside the temporary folder, where it can be checked.
  test::TempDir top;
  const fs::path data = top / "player/data";
  const fs::path cache_dir = top / "player/cache";
  fs::create_directories(data);
  fs::create_directories(cache_dir);
  fs::create_directories(top / "elsewhere");
  std::ofstream(top / "elsewhere/victim.json") << "{\"mine\": true}";
  // A link inside the cache folder that leads out of it. The name cache/victim.json has no ".."
  // and is not absolute, so the link has to be followed to see that it ends in elsewhere.
  fs::create_directory_symlink(top / "elsewhere", cache_dir / "cache");
  // An answer for the server to give, so that the read below has something to cache.
  std::ofstream(data / "remote_config.json") << R"({"_adsEnabler": true})";
  // Three ways out of the folder: climbing with "..", an absolute path, and a link.
  for (const std::string& cache :
       {std::string("../../x.json"), (top / "elsewhere/victim.json").string(),
        std::string("cache/victim.json")}) {
    SCOPED_TRACE(cache);
    std::ofstream(data / "services.json")
        << R"({"remote_config": {"cache_file": ")" + cache + R"("}})";
    LogCapture log;
    const ServicesSettings s = read_services_settings(data, cache_dir);
    EXPECT_TRUE(log.contains("remote_config.cache_file"));
    EXPECT_EQ(s.remote_config.cache_file, cache_dir / "remote_config.cache.json") << "the default";
    (void)read_remote_config_answer(s.remote_config);
    EXPECT_FALSE(fs::exists(top / "x.json"));
    std::ifstream victim(top / "elsewhere/victim.json");
    // The neighbouring file must be neither overwritten by the cache nor, as the next check shows,
    // renamed as a damaged one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "{\"mine\": true}");
    EXPECT_FALSE(fs::exists(top / "elsewhere/victim.json.damaged-1"));
    EXPECT_TRUE(fs::exists(cache_dir / "remote_config.cache.json")) << "cached where it belongs";
    EXPECT_FALSE(fs::exists(data / "remote_config.cache.json"));
    // The rejected settings file of this round is cleared away before the next round writes its
    // own.
    fs::remove(data / "services.json.damaged-1");
  }
}

}  // namespace
}  // namespace sk
