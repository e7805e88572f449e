/*
 * Runs a remote config service whose server is a local file, with a second file as the cache of
 * its last good answer. A fetch only starts a delay; dispatch_events() counts it down, and when it
 * is over the answer is read, or the cache if the answer is missing, with the defaults when
 * neither gives values. A good answer is written to the cache, and a damaged file is moved aside
 * under a numbered suffix. Each fetch() of the fixture builds a new service, so only the files
 * carry over from one start to the next.
 */
#include "platform/services/local_remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/services/log.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class LocalConfig : public ::testing::Test {
 protected:
  fs::path answer() const { return dir / "remote_config.json"; }
  fs::path cache() const { return dir / "remote_config.cache.json"; }
  void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  /// One start of the game: a fetch, answered after its delay, with the log it wrote.
  std::optional<ConfigOrigin> fetch() {
    service =
        std::make_unique<LocalRemoteConfig>(LocalRemoteConfigSettings{answer(), cache(), 0.5});
    std::optional<ConfigOrigin> origin;
    service->fetch_completed().add([&](const ConfigResponse& r) { origin = r.origin; });
    service->fetch({}, {});
    // Two steps of 0.25 add up to exactly the 0.5 of delay, as both are exact in binary, so the
    // second one makes the answer due.
    service->dispatch_events(0.25);
    EXPECT_FALSE(origin) << "not before its delay";
    service->dispatch_events(0.25);
    return origin;
  }
  // Directory order is unspecified, so callers take an entry by index only where they expect a
  // single one.
  std::vector<fs::path> set_aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        found.push_back(entry.path());
    return found;
  }

  // Declared before the service, so the folder is removed only after the service is gone.
  test::TempDir dir;
  std::unique_ptr<LocalRemoteConfig> service;
  LogCapture log;
};

TEST_F(LocalConfig, TheServersAnswerIsReadAndCachedForAStartWithoutIt) {
  write(answer(), R"({"_adsEnabler": true, "Banner_Enabler": false, "Other_Key": true})");
  EXPECT_EQ(fetch(), ConfigOrigin::server);
  EXPECT_TRUE(service->get_bool("_adsEnabler", false));
  EXPECT_FALSE(service->get_bool("Banner_Enabler", true));
  EXPECT_TRUE(service->get_bool("Promo_Enable", true)) << "a key the answer lacks: its default";

  fs::remove(answer());  // the next start finds no server
  EXPECT_EQ(fetch(), ConfigOrigin::cached);
  // The new service starts with no values in memory, so true can only come from the cache written
  // by the first start.
  EXPECT_TRUE(service->get_bool("_adsEnabler", false));
  EXPECT_TRUE(log.contains("no answer from the server"));
  EXPECT_TRUE(log.contains("using the answer cached in " + cache().string()));
}

TEST_F(LocalConfig, WithNeitherAnswerNorCacheEveryReadGivesItsDefault) {
  EXPECT_EQ(fetch(), ConfigOrigin::defaults);
  EXPECT_FALSE(service->get_bool("_adsEnabler", false));
  EXPECT_TRUE(service->get_bool("_adsEnabler", true));
  EXPECT_TRUE(log.contains(answer().string() + " is missing"));
  EXPECT_TRUE(log.contains("using the defaults"));
}

struct Damage {
  const char* name;
  std::string text;
  std::string message;  // what the log line says is wrong, and where
};

TEST_F(LocalConfig, ADamagedAnswerIsNamedKeptAsideAndTheGameGoesOnWithoutIt) {
  // The first text is 19 characters long, so the parser fails at column 20, the end of input. In
  // the last, Enable_Reward is well formed and comes first, yet must not be kept.
  const std::vector<Damage> cases = {
      {"not JSON", "{\"_adsEnabler\": tru", "not valid JSON: line 1, column 20"},
      {"empty", "", "not valid JSON"},
      {"not an object", "[true]", "the answer must be an object of keys and booleans"},
      {"a value that is no boolean", R"({"Enable_Reward": true, "_adsEnabler": "yes"})",
       "key \"_adsEnabler\": a boolean (true or false) is expected, not \"yes\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Left in place, a cache could supply values instead of the defaults, and an older copy would
    // push the new one past the suffix .damaged-1.
    fs::remove(cache());
    for (const auto& old : set_aside()) fs::remove(old);
    write(answer(), c.text);
    LogCapture lines;
    EXPECT_EQ(fetch(), ConfigOrigin::defaults);
    EXPECT_FALSE(service->get_bool("_adsEnabler", false));
    EXPECT_FALSE(service->get_bool("Enable_Reward", false)) << "nothing of a damaged answer";
    EXPECT_TRUE(lines.contains(answer().string() + ": " + c.message)) << lines.lines().front();
    const auto kept = set_aside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], fs::path(answer().string() + ".damaged-1"));
    EXPECT_EQ(read(kept[0]), c.text) << "kept as it was";
    EXPECT_TRUE(lines.contains("it is kept as " + kept[0].string()));
    EXPECT_FALSE(fs::exists(answer()));
  }
}

TEST_F(LocalConfig, ADamagedCacheIsKeptAsideNotWrittenOver) {
  write(cache(), "{broken");
  EXPECT_EQ(fetch(), ConfigOrigin::defaults);
  ASSERT_EQ(set_aside().size(), 1u);
  EXPECT_EQ(read(set_aside()[0]), "{broken");

  write(cache(), "{broken again");
  // This time the answer is good, so the damaged cache is met when the new one is about to be
  // written, and must be moved away first.
  write(answer(), R"({"_adsEnabler": true})");
  EXPECT_EQ(fetch(), ConfigOrigin::server);
  EXPECT_EQ(set_aside().size(), 2u) << "the second damaged cache is kept too";
  fs::remove(answer());
  EXPECT_EQ(fetch(), ConfigOrigin::cached) << "a fresh cache holds the server's answer";
}

// nested(2) gives [[true]]; a parser that recurses uses stack for each level.
std::string nested(int depth, const std::string& inside = "true") {
  return std::string(static_cast<std::size_t>(depth), '[') + inside +
         std::string(static_cast<std::size_t>(depth), ']');
}

// Deep or long values, in the answer and in the cache: refused, kept aside, and the log line
// quotes a short excerpt of the value, not all of it.
TEST_F(LocalConfig, AHostileAnswerOrCacheGivesOneShortLineAndTheGameGoesOn) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"100,000 deep", nested(100000)},
      {"10,000 deep as a value", "{\"_adsEnabler\": " + nested(10000) + "}"},
      {"a value of a megabyte", "{\"_adsEnabler\": \"" + std::string(1 << 20, 'x') + "\"}"},
      {"a key of a megabyte", "{\"" + std::string(1 << 20, 'k') + "\": 1}"},
      {"bytes no log should get", "{\"_adsEnabler\": \"\x1b[2J\xff\"}"},
      {"10,000 deep, after a byte no log should get", "{\"\x1b\xff\": " + nested(10000) + "}"},
  };
  for (const fs::path& file : {answer(), cache()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(file.filename().string() + ": " + c.name);
      // Both files and the kept copies go, so the file under test is the only source and its copy
      // is the only one found.
      for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
      write(file, c.text);
      LogCapture lines;
      EXPECT_EQ(fetch(), ConfigOrigin::defaults);
      EXPECT_EQ(set_aside().size(), 1u);
      for (const std::string& line : lines.lines()) {
        // The cut keeps the failure message short as well, should a line of a megabyte turn up.
        EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
        EXPECT_EQ(line.find_first_of("\x1b\xff"), std::string::npos) << line;
      }
    }
  }
}

TEST_F(LocalConfig, AFetchUnderWayIsJoinedAndAnsweredOnce) {
  write(answer(), R"({"_adsEnabler": true})");
  service = std::make_unique<LocalRemoteConfig>(LocalRemoteConfigSettings{answer(), cache(), 0.0});
  int answers = 0;
  service->fetch_completed().add([&](const ConfigResponse&) { ++answers; });
  service->fetch({}, {});
  // The second call joins the fetch under way: fetches() counts both, but a single answer goes
  // out. The extra dispatch would show a second one.
  service->fetch({}, {});
  service->dispatch_events(0.0);
  service->dispatch_events(0.0);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(service->fetches(), 2);
}

TEST_F(LocalConfig, NothingIsReadBeforeAFetch) {
  write(answer(), R"({"_adsEnabler": true})");
  service = std::make_unique<LocalRemoteConfig>(LocalRemoteConfigSettings{answer(), cache(), 0.0});
  // With a delay of 0 any fetch would be due long before 10.0 has passed, so the defaults below
  // come from the lack of a fetch.
  service->dispatch_events(10.0);
  EXPECT_FALSE(service->get_bool("_adsEnabler", false));
  EXPECT_EQ(service->origin(), ConfigOrigin::defaults);
  EXPECT_FALSE(fs::exists(cache()));
}

// The files are read on the frame the answer is due, on the game's own thread: the fetch's
// frame costs nothing, and a machine without threads (the browser) fetches as any other.
TEST_F(LocalConfig, TheFilesAreReadWhenTheAnswerIsDueNotAtTheFetch) {
  service = std::make_unique<LocalRemoteConfig>(LocalRemoteConfigSettings{answer(), cache(), 0.5});
  std::optional<ConfigOrigin> origin;
  service->fetch_completed().add([&](const ConfigResponse& r) { origin = r.origin; });
  service->fetch({}, {});
  service->dispatch_events(0.25);
  write(answer(), R"({"_adsEnabler": true})");  // the server answers while the fetch waits
  EXPECT_FALSE(fs::exists(cache())) << "nothing read or written yet";
  service->dispatch_events(0.25);
  // The answer appeared halfway through the delay, so a service that read its files at the fetch
  // would have ended with the defaults.
  EXPECT_EQ(origin, ConfigOrigin::server);
  EXPECT_TRUE(service->get_bool("_adsEnabler", false));
  EXPECT_TRUE(fs::exists(cache()));
}

}  // namespace
}  // namespace sk
