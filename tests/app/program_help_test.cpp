// What each program says of itself, as a user or a man page maker asks it on a machine without
// a screen: --help and --version on stdout with exit code 0, every option described, the exit
// codes listed.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Program {
  const char* name;
  const char* path;                     // empty when not built here
  std::vector<const char*> options;     // as the README names them
  std::vector<const char*> exit_codes;  // as the help lists them
};

#ifdef SK_WINDOW_PROGRAM
constexpr const char* kWindowProgram = SK_WINDOW_PROGRAM;
#else
constexpr const char* kWindowProgram = "";
#endif

const Program kPrograms[] = {
    {"storekeeper-headless",
     SK_HEADLESS_RUNNER,
     {"--autopilot", "--idle", "--replay FILE", "--mode MODE", "grocery or electronics",
      "--customers N", "--days N", "--seconds S", "--seed N", "--quiet", "--data-dir DIR",
      "--content-dir DIR", "--record FILE", "--hash", "--hash-every N", "--help", "--version"},
     {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  130, 143 "}},
    {"storekeeper",
     kWindowProgram,
     {"--data-dir DIR", "--content-dir DIR", "--config-dir DIR", "--scene NAME", "--seed N",
      "--size WxH", "--mute", "--record FILE", "--check-display", "--help", "--version"},
     {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  130, 143 "}},
};

class ProgramHelp : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (*GetParam().path == '\0') GTEST_SKIP() << GetParam().name << " is not built here";
  }
  RunnerResult run(const std::vector<std::string>& args) {
    return run_without_display(GetParam().path, args);
  }
};

TEST_P(ProgramHelp, VersionIsTheNameAndTheProjectsVersion) {
  const RunnerResult result = run({"--version"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, std::string(GetParam().name) + " 0.1\n");
  EXPECT_EQ(result.err, "");
}

TEST_P(ProgramHelp, HelpDescribesEveryOptionAndTheExitCodes) {
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const RunnerResult result = run({flag});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, StartsWith(std::string("Usage: ") + GetParam().name + " "));
    for (const char* option : GetParam().options) EXPECT_THAT(result.out, HasSubstr(option));
    EXPECT_THAT(result.out, HasSubstr("\nExit codes:\n"));
    for (const char* code : GetParam().exit_codes) EXPECT_THAT(result.out, HasSubstr(code));
  }
}

TEST_P(ProgramHelp, AnUnknownOptionIsRefusedWithTheUsageOnStderr) {
  const RunnerResult result = run({"--colour=blue"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(result.err, HasSubstr("--colour"));
  EXPECT_THAT(result.err, HasSubstr(std::string("usage: ") + GetParam().name + " "));
}

std::string program_case_name(const ::testing::TestParamInfo<Program>& param) {
  std::string name = param.param.name;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramHelp, ::testing::ValuesIn(kPrograms), program_case_name);

// The window's size is read strictly, before any window is tried.
TEST(WindowCommandLine, ASizeThatIsNotPlainOrOutOfRangeIsRefused) {
  if (*kWindowProgram == '\0') GTEST_SKIP() << "the window is not built here";
  for (const char* size : {"640x480junk", "640x480 ", "640X480", "x480", "319x240", "320x239",
                           "8193x600", "600x8193", "-640x480", "0x10"}) {
    SCOPED_TRACE(size);
    const RunnerResult result = run_without_display(kWindowProgram, {"--size", size});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.err, HasSubstr(std::string("--size takes WIDTHxHEIGHT from 320x240 to "
                                                  "8192x8192, not '") +
                                      size + "'"));
    EXPECT_THAT(result.err, HasSubstr("usage: storekeeper "));
  }
  // In range, it goes on to the display, which is not there.
  for (const char* size : {"320x240", "8192x8192"}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(
        run_without_display(kWindowProgram, {"--size=" + std::string(size), "--check-display"})
            .exit_code,
        3);
  }
}

}  // namespace
}  // namespace sk::test
