// Which folder the game keeps its store in.
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/case_names.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"

namespace sk {
namespace {

// An empty optional means no command line option, which differs from an option with empty text.
// The map's std::less<> lets `find` take a string_view without building a string.
struct DataDirCase {
  const char* name;
  std::optional<std::string> command_line;
  std::map<std::string, std::string, std::less<>> environment;
  std::string expected;
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirTest, ResolvesInOrderOfPrecedence) {
  const DataDirCase& c = GetParam();
  LogCapture log;
  // Stands in for the process environment and keeps unset apart from empty: a missing name gives
  // nullopt, an empty value comes back as an empty string.
  auto lookup = [&](std::string_view name) -> std::optional<std::string> {
    auto it = c.environment.find(name);
    if (it == c.environment.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(resolve_data_dir(c.command_line, lookup), std::filesystem::path(c.expected));
}

const std::map<std::string, std::string, std::less<>> kAll = {
    {"STOREKEEPER_DATA_DIR", "/games/sk"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};

// The command line and STOREKEEPER_DATA_DIR name the folder itself, while XDG_DATA_HOME gets
// "storekeeper" added and HOME gets ".local/share/storekeeper". Empty values count as unset. A
// relative path is taken from the command line but not from XDG_DATA_HOME.
INSTANTIATE_TEST_SUITE_P(
    Precedence, DataDirTest,
    ::testing::Values(
        DataDirCase{"CommandLineWins", "/tmp/run1", kAll, "/tmp/run1"},
        DataDirCase{"CommandLineMayBeRelative", "saves", kAll, "saves"},
        DataDirCase{"EmptyCommandLineIsNotGiven", "", kAll, "/games/sk"},
        DataDirCase{"OwnSettingBeatsXdg", std::nullopt, kAll, "/games/sk"},
        DataDirCase{"XdgBeatsHome",
                    std::nullopt,
                    {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
                    "/xdg/storekeeper"},
        DataDirCase{"EmptyXdgFallsToHome",
                    std::nullopt,
                    {{"STOREKEEPER_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
                    "/home/ann/.local/share/storekeeper"},
        DataDirCase{"RelativeXdgIsIgnored",
                    std::nullopt,
                    {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
                    "/home/ann/.local/share/storekeeper"},
        DataDirCase{"NothingSetUsesTheCurrentFolder", std::nullopt, {}, "storekeeper"}),
    test::CaseName{});

TEST(DataDirEnvironmentTest, ReadsTheProcessEnvironment) {
  const char* saved = getenv("STOREKEEPER_DATA_DIR");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::optional<std::string> previous =
      saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  setenv("STOREKEEPER_DATA_DIR", "/games/from-env", 1);
  EXPECT_EQ(resolve_data_dir(std::nullopt), std::filesystem::path("/games/from-env"));
  EXPECT_EQ(resolve_data_dir("/games/cli"), std::filesystem::path("/games/cli"));
  // The checks above are EXPECTs, so a failure still reaches this point. A variable that was unset
  // is removed again, not left empty.
  if (previous)
    setenv("STOREKEEPER_DATA_DIR", previous->c_str(), 1);
  else
    unsetenv("STOREKEEPER_DATA_DIR");
}

}  // namespace
}  // namespace sk
