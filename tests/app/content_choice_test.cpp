// Where the runner plays from: --content-dir, else $STOREKEEPER_CONTENT_DIR, else the content
// beside the program (in the build tree, the link the build makes to the source's). A folder
// chosen that is not there stops the run before the game starts, saying where it looked.
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;

enum class Folder { none, shipped, missing };

struct ContentChoice {
  const char* name;
  Folder option;       // --content-dir
  Folder environment;  // STOREKEEPER_CONTENT_DIR
  int exit_code;
  const char* says;  // on stderr, after the missing folder's name
};

class ContentFolder : public ::testing::TestWithParam<ContentChoice> {
 protected:
  void TearDown() override { unsetenv("STOREKEEPER_CONTENT_DIR"); }
};

TEST_P(ContentFolder, IsChosenInOrderAndAMissingOneSaysWhereItLooked) {
  const ContentChoice& c = GetParam();
  TempDir data;
  const std::string missing = (data / "no-content-here").string();
  auto folder = [&](Folder f) {
    return f == Folder::shipped ? std::string(SK_CONTENT_DIR) : missing;
  };
  std::vector<std::string> args{
      "--idle", "--mode", "grocery", "--seconds", "0.1", "--data-dir", (data / "shop").string()};
  if (c.option != Folder::none) {
    args.push_back("--content-dir");
    args.push_back(folder(c.option));
  }
  if (c.environment != Folder::none)
    setenv("STOREKEEPER_CONTENT_DIR", folder(c.environment).c_str(), 1);
  else
    unsetenv("STOREKEEPER_CONTENT_DIR");

  const RunnerResult run = run_runner(args);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
  if (c.exit_code == 0) {
    EXPECT_THAT(run.out, HasSubstr("mode: grocery\ncash: ")) << "the shop's HUD";
  } else {
    EXPECT_THAT(run.err, HasSubstr("storekeeper-headless: no game content: " + missing + c.says));
    EXPECT_EQ(run.out, "") << "the game did not start";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ContentFolder,
    ::testing::Values(ContentChoice{"nothing given plays the content beside the program",
                                    Folder::none, Folder::none, 0, ""},
                      ContentChoice{"the option is taken over the environment", Folder::shipped,
                                    Folder::missing, 0, ""},
                      ContentChoice{"an option that is not there stops the run", Folder::missing,
                                    Folder::shipped, 1, " (from --content-dir) is not a folder"},
                      ContentChoice{"the environment is taken over the program's own", Folder::none,
                                    Folder::missing, 1,
                                    " (from STOREKEEPER_CONTENT_DIR) is not a folder"}),
    CaseName{});

}  // namespace
}  // namespace sk::test
