// Reading what the keypad typed as an amount.
#include "checkout/card_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace {

// Pins down which typed strings parse_card_entry takes as an amount: digits with at most one
// point, and at least one digit. Each case pairs an entry with the expected optional, where an
// empty one means that the entry is no number. A separate test covers an entry of digits alone
// that is out of range.
struct ParseCase {
  const char* entry;
  std::optional<float> amount;
};

class CardEntryParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CardEntryParse, ReadsPlainDecimalNumbersOnly) {
  // Two empty optionals are equal and an empty one equals no value, so one comparison serves both
  // accepted and refused entries.
  EXPECT_EQ(parse_card_entry(GetParam().entry), GetParam().amount) << GetParam().entry;
}

INSTANTIATE_TEST_SUITE_P(
    Checkout, CardEntryParse,
    ::testing::Values(ParseCase{"12", 12.0f}, ParseCase{"12.34", 12.34f}, ParseCase{".5", 0.5f},
                      ParseCase{"12.", 12.0f}, ParseCase{"007", 7.0f}, ParseCase{"", std::nullopt},
                      ParseCase{".", std::nullopt}, ParseCase{"1..2", std::nullopt},
                      ParseCase{"1.2.3", std::nullopt}, ParseCase{"-1", std::nullopt},
                      ParseCase{"1e3", std::nullopt}, ParseCase{" 1", std::nullopt},
                      ParseCase{"12,3", std::nullopt}, ParseCase{"inf", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& case_info) {
      // What was typed, its marks spelt out so that no two entries share a name.
      std::string name;
      // GoogleTest takes only letters, digits and underscores in a test name, so "1..2" becomes
      // Typed1PointPoint2.
      for (const char* c = case_info.param.entry; *c != '\0'; ++c) {
        switch (*c) {
          case '.':
            name += "Point";
            break;
          case ',':
            name += "Comma";
            break;
          case '-':
            name += "Minus";
            break;
          case ' ':
            name += "Space";
            break;
          default:
            name += *c;
        }
      }
      return "Typed" + (name.empty() ? std::string("Nothing") : name);
    });

TEST(CardEntryParse, AnAmountTooLargeForAFloatIsNoNumber) {
  // Sixty nines are about 1e60. That fits in a double but not in a float, whose largest value is
  // about 3.4e38.
  EXPECT_EQ(parse_card_entry(std::string(60, '9')), std::nullopt);
}

}  // namespace
}  // namespace sk
