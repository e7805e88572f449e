// The runner's command line: anything but a plain value is refused with the usage line, before
// the game starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;

struct OptionCase {
  const char* option;
  const char* value;
};

class RunnerOptions : public ::testing::Test {
 protected:
  // The pair under test comes last, after defaults that ask for zero seconds, so a --seconds case
  // passes that option twice.
  RunnerResult run(const char* option, const char* value) {
    return run_runner({"--idle", "--mode", "grocery", "--data-dir", data_.path().string(),
                       "--seconds", "0", option, value});
  }
  // One folder for the whole test, so the cases of a loop run one after another on the same data.
  TempDir data_;
};

TEST_F(RunnerOptions, ValuesThatAreNotPlainNumbersAreRefusedWithTheUsageLine) {
  // strtod would read nan, 0x10, " 5", +5 and 5e1 as numbers, so these cases fail if the runner
  // takes whatever it accepts. 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed
  // can hold.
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
      {"--mode", "Grocery"},
  };
  for (const OptionCase& c : cases) {
    // The quotes make an empty value or a stray space visible in a failure message.
    SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
    const RunnerResult result = run(c.option, c.value);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.err, HasSubstr("usage: storekeeper-headless [--autopilot | --idle]"));
    EXPECT_EQ(result.out, "") << "the game did not start";
  }
}

TEST_F(RunnerOptions, PlainValuesStartTheGame) {
  // The limits from the accepted side: 18446744073709551615 is 2^64 - 1, one below the seed
  // refused above.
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

}  // namespace
}  // namespace sk::test
