// The standard library pieces the browser build may lack: the numbers of the game's files and
// command lines read the same through the library's from_chars and through the fallback, and
// the fallback's bit_cast keeps every bit.
#include "platform/services/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace sk {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr auto kGeneral = std::chars_format::general;
constexpr auto kFixed = std::chars_format::fixed;
constexpr auto kScientific = std::chars_format::scientific;
// A value-initialised errc is zero, which is what from_chars returns for success.
constexpr std::errc kOk{};
constexpr std::errc kInvalid = std::errc::invalid_argument;
constexpr std::errc kOutOfRange = std::errc::result_out_of_range;
// What an error must leave as it was.
constexpr double kUntouched = 42.0;

// `consumed` is the distance from the start of the text to the returned end: 0 when no number is
// found, but the whole length of a number that is out of range, as 5 for "1e400".
struct Case {
  std::string text;
  std::chars_format format;
  std::size_t consumed;
  std::errc error;
  double value;  // the double's; the float's is this rounded to a float
};

// Plain == is not enough here: a NaN differs from itself, and -0.0 equals 0.0. The sign is
// compared apart, so "-0" read as 0 fails.
bool same_number(double got, double want) {
  if (std::isnan(want)) return std::isnan(got) && std::signbit(got) == std::signbit(want);
  return got == want && std::signbit(got) == std::signbit(want);
}

// Both widths, through sk::from_chars (the library's where it has one) and the fallback.
template <class Floating>
void expect_reads(const Case& c) {
  using Parse = std::from_chars_result (*)(const char*, const char*, Floating&, std::chars_format);
  // Lambdas without captures turn into plain function pointers, which lets one loop run both
  // overloaded readers for the chosen width.
  const struct {
    const char* name;
    Parse parse;
  } ways[] = {
      {"from_chars", [](const char* f, const char* l, Floating& v,
                        std::chars_format m) { return from_chars(f, l, v, m); }},
      {"fallback", [](const char* f, const char* l, Floating& v,
                      std::chars_format m) { return compat::floating_from_chars(f, l, v, m); }},
  };
  for (const auto& [name, parse] : ways) {
    SCOPED_TRACE(name);
    // Starts at 42 so that a reader that writes 0 or infinity before reporting an error is caught.
    // The value column of the error cases is not compared.
    Floating value = static_cast<Floating>(kUntouched);
    const char* first = c.text.data();
    const auto [end, error] = parse(first, first + c.text.size(), value, c.format);
    EXPECT_EQ(static_cast<std::size_t>(end - first), c.consumed);
    EXPECT_EQ(error, c.error);
    // The table's double is rounded to the tested width first. For 0.1 a float holds about
    // 0.10000000149, and comparing that with the double 0.1 would fail.
    const double want =
        c.error == kOk ? static_cast<double>(static_cast<Floating>(c.value)) : kUntouched;
    EXPECT_TRUE(same_number(static_cast<double>(value), want)) << value << " is not " << want;
  }
}

TEST(FloatingFromChars, ReadsWhatTheLibraryReadsAndLeavesAnErrorsValueAsItWas) {
  // The format decides how far a read goes: "1e3" as fixed stops before the e and gives 1, and
  // "1.5" as scientific is invalid for want of an exponent. An exponent without digits is left
  // unread, so "1e+" consumes 1. A leading plus or space is refused, and "0x1p3" yields just its
  // first 0. Every row has to hold for double and float alike.
  const Case cases[] = {
      {"1e3", kGeneral, 3, kOk, 1000.0},
      {"1e3", kFixed, 1, kOk, 1.0},
      {"1e3", kScientific, 3, kOk, 1000.0},
      {"1.5", kScientific, 0, kInvalid, 0.0},
      {"-0.5", kGeneral, 4, kOk, -0.5},
      {"-0", kGeneral, 2, kOk, -0.0},
      {"0.1", kFixed, 3, kOk, 0.1},
      {"1.", kGeneral, 2, kOk, 1.0},
      {".5", kGeneral, 2, kOk, 0.5},
      {"2.5E-3", kGeneral, 6, kOk, 2.5e-3},
      {"000000000000000000000000000000012.25", kGeneral, 36, kOk, 12.25},
      {"1e", kGeneral, 1, kOk, 1.0},
      {"1e+", kGeneral, 1, kOk, 1.0},
      {"1e+2x", kGeneral, 4, kOk, 100.0},
      {"1,5", kGeneral, 1, kOk, 1.0},  // a decimal comma is no point, whatever the locale
      {"0x1p3", kGeneral, 1, kOk, 0.0},
      {"nan", kGeneral, 3, kOk, kNan},
      {"-NaN", kGeneral, 4, kOk, -kNan},
      {"nan(x_1)", kGeneral, 8, kOk, kNan},
      {"nan(x", kGeneral, 3, kOk, kNan},
      {"inf", kFixed, 3, kOk, kInf},
      {"-Infinity", kGeneral, 9, kOk, -kInf},
      {"infinit", kGeneral, 3, kOk, kInf},
      {"", kGeneral, 0, kInvalid, 0.0},
      {".", kGeneral, 0, kInvalid, 0.0},
      {"-", kGeneral, 0, kInvalid, 0.0},
      {"+1", kGeneral, 0, kInvalid, 0.0},
      {" 1", kGeneral, 0, kInvalid, 0.0},
      {"e5", kGeneral, 0, kInvalid, 0.0},
      {"1e400", kGeneral, 5, kOutOfRange, 0.0},
      {"-1e400", kGeneral, 6, kOutOfRange, 0.0},
      {"1e-400", kGeneral, 6, kOutOfRange, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    {
      SCOPED_TRACE("double");
      expect_reads<double>(c);
    }
    {
      SCOPED_TRACE("float");
      expect_reads<float>(c);
    }
  }
}

TEST(FloatingFromChars, AFloatIsRoundedOnceFromTheTextAndKeepsItsOwnRange) {
  // These rows are for float alone: 1e39 and 1e-50 fit a double but lie outside a float's range.
  // The last text is a hair above the midpoint between 1 and the next float. A double would round
  // it to that midpoint, and the tie would then go to 1; rounding once gives 1.00000011920928955.
  const Case cases[] = {
      {"3.4028235e38", kGeneral, 12, kOk, 3.4028235e38},
      {"1e39", kGeneral, 4, kOutOfRange, 0.0},
      {"1e-50", kGeneral, 5, kOutOfRange, 0.0},
      // Through a double this would round twice and land on 1.
      {"1.000000059604644775390625000001", kGeneral, 32, kOk, 1.00000011920928955078125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    expect_reads<float>(c);
  }
}

TEST(BitCast, TheFallbackKeepsEveryBit) {
  // The results are compared as integers because comparing the numbers would hide a lost bit: -0.0
  // equals 0.0, and a NaN equals nothing, itself included.
  EXPECT_EQ(compat::bit_cast_by_copy<std::uint64_t>(-0.0), 0x8000000000000000ULL);
  EXPECT_EQ(compat::bit_cast_by_copy<std::uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(compat::bit_cast_by_copy<std::uint32_t>(compat::bit_cast_by_copy<float>(0x7fc00001u)),
            0x7fc00001u)
      << "a NaN's payload too";
}

}  // namespace
}  // namespace sk
