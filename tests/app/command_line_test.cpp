// The command line both programs share: values as a person types them, in either form
// (`--seed 7`, `--seed=7`), anything else refused with a reason that names the option and
// what it takes.
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/plain_numbers.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A small program with one option of each kind.
class SharedCommandLine : public ::testing::Test {
 protected:
  SharedCommandLine()
      : line_({"shopkeeper",
               "Keeps a shop.",
               {"[--count N] [--seconds S] [--seed N]"},
               {{"0", "done"}, {"2", "a command line it does not understand"}}}) {
    // The members are already initialised when this body runs, so the parser can be handed
    // `count_`, `seconds_` and `session_` to fill in; the tests read the parsed values there.
    line_.add_whole("--count", count_, 1, 100, "a whole number", "how many");
    line_.add_number("--seconds", seconds_, 60, "a number of seconds", "how long");
    line_.add_session(session_);
  }
  std::optional<int> parse(std::vector<std::string> words) {
    // The program's own name goes first, as in a real `argv`. It has to go in before the pointers
    // are gathered, since an insertion can move the strings and leave earlier `c_str()` pointers
    // dangling.
    words.insert(words.begin(), "shopkeeper");
    std::vector<const char*> argv;
    // Taken by reference so that the pointers lead into `words`, which lives until the parse
    // returns; a copy would die at the end of its round.
    for (const std::string& word : words) argv.push_back(word.c_str());
    return line_.parse(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }

  CommandLine line_;
  int count_ = 0;
  double seconds_ = 0;
  SessionOptions session_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SharedCommandLine, RefusesWhatIsNotAPlainValueNamingTheOptionAndItsRange) {
  struct Case {
    std::vector<std::string> words;
    const char* reason;
  };
  // 0 and 101 just miss the range 1 to 100, and 18446744073709551616 is 2^64, one more than 64
  // unsigned bits can hold. Emptiness is reported in two ways: `--count=` needs a value, while an
  // empty word after `--seconds` is a value, refused as ''.
  const Case cases[] = {
      {{"--count", "0"}, "--count takes a whole number from 1 to 100, not '0'"},
      {{"--count=101"}, "--count takes a whole number from 1 to 100, not '101'"},
      {{"--count", "-1"}, "--count takes a whole number from 1 to 100, not '-1'"},
      {{"--count=1e1"}, "not '1e1'"},
      {{"--count", "0x10"}, "not '0x10'"},
      {{"--count", " 5"}, "not ' 5'"},
      {{"--count", "5 "}, "not '5 '"},
      {{"--count="}, "--count needs a value"},
      {{"--seconds=nan"}, "--seconds takes a number of seconds from 0 to 60, not 'nan'"},
      {{"--seconds", "inf"}, "not 'inf'"},
      {{"--seconds", "60.5"}, "not '60.5'"},
      {{"--seconds", ".5"}, "not '.5'"},
      {{"--seconds", "1e1"}, "not '1e1'"},
      {{"--seed", "18446744073709551616"},
       "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {{"--seed=+1"}, "not '+1'"},
      {{"--count"}, "--count needs a value"},
      {{"--seconds", ""}, "not ''"},
      {{"--counts", "5"}, "--counts"},
      {{"5"}, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    // All cases share one fixture, so text left from the case before could satisfy the checks
    // below. `out_` is not cleared, so it has to stay empty through the whole loop.
    err_.str("");
    EXPECT_EQ(parse(c.words), kCommandLineRefused);
    EXPECT_THAT(err_.str(), StartsWith("shopkeeper: "));
    EXPECT_THAT(err_.str(), HasSubstr(c.reason));
    EXPECT_THAT(err_.str(), HasSubstr("\nusage: shopkeeper [--count N]"));
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(SharedCommandLine, TakesPlainValuesInEitherForm) {
  // The seed is the largest 64-bit unsigned value, and `--data-dir=a=b` splits at the first equals
  // sign only, leaving `a=b`.
  EXPECT_EQ(parse({"--count=7", "--seconds", "0.25", "--seed=18446744073709551615",
                   "--data-dir=a=b", "--content-dir", "c"}),
            std::nullopt)
      << err_.str();
  EXPECT_EQ(count_, 7);
  EXPECT_EQ(seconds_, 0.25);
  EXPECT_EQ(session_.seed, 18446744073709551615u);
  EXPECT_EQ(session_.data_dir, "a=b");
  EXPECT_EQ(session_.content_dir, "c");
}

TEST_F(SharedCommandLine, AnOptionGivenTwiceKeepsTheLast) {
  EXPECT_EQ(parse({"--count", "3", "--count=4"}), std::nullopt) << err_.str();
  EXPECT_EQ(count_, 4);
}

TEST_F(SharedCommandLine, HelpAndVersionGoToStdoutAndEndWell) {
  // Zero here is an exit code that ends the program; a command line to carry on with gives
  // `nullopt` instead.
  EXPECT_EQ(parse({"--version"}), 0);
  EXPECT_THAT(out_.str(), StartsWith("shopkeeper "));
  out_.str("");
  EXPECT_EQ(parse({"-h"}), 0);
  EXPECT_THAT(out_.str(), StartsWith("Usage: shopkeeper [--count N]"));
  EXPECT_THAT(out_.str(), HasSubstr("Keeps a shop."));
  EXPECT_THAT(out_.str(), HasSubstr("\nExit codes:\n  0 "));
  EXPECT_THAT(out_.str(), HasSubstr("a command line it does not understand"));
  EXPECT_EQ(err_.str(), "");
}

TEST(PlainSize, TakesTwoPlainWholeNumbersJoinedByAnX) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  // `0x10` is 0 by 10, not hexadecimal 16, so a zero side is accepted at this level. 99999999999
  // is refused because it does not fit an `int`.
  const Case cases[] = {
      {"640x480", std::pair{640, 480}}, {"640x480junk", std::nullopt},
      {"640x480x2", std::nullopt},      {" 640x480", std::nullopt},
      {"640 x480", std::nullopt},       {"640X480", std::nullopt},
      {"x480", std::nullopt},           {"640x", std::nullopt},
      {"-640x480", std::nullopt},       {"0x10", std::pair{0, 10}},
      {"99999999999x1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PlainSize> size = plain_size(c.text);
    // A fatal check, because the comparison below dereferences `c.size` whenever `size` holds a
    // value; going on after a mismatch could read an empty optional.
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
      EXPECT_EQ(std::pair(size->width, size->height), *c.size);
    }
  }
}

}  // namespace
}  // namespace sk::test
