/*
 * Supplies keys and values that are awkward to store, and the pair of helpers that put such a
 * value into a store and check that it comes back unchanged. The type held in the variant decides
 * which store call is used, on the write and on the read alike. For doubles, both helpers ask the
 * same exactness test whether the 32-bit calls apply, so they agree on which values must survive
 * as floats. The check only reads, and needs the value to have been written under that key first.
 */
#include "store_value_cases.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/services/std_compat.h"

namespace sk::test {

const std::vector<ValueCase>& value_cases() {
  using F = std::numeric_limits<float>;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<ValueCase> cases = {
      {"IntZero", "zero", 0},
      {"IntNegative", "negative", -42},
      {"IntMin", "int min", std::numeric_limits<int>::min()},
      {"IntMax", "int max", std::numeric_limits<int>::max()},
      {"FloatTenth", "Totalcash", 0.1f},
      {"FloatTiny", "tiny", 1e-7f},
      {"FloatNegativeZero", "negative zero", -0.0f},
      {"FloatMoney", "money", 1234.56f},
      {"FloatMax", "float max", F::max()},
      {"FloatSmallestDenormal", "denormal", F::denorm_min()},
      {"FloatMinusInfinity", "minus infinity", -F::infinity()},
      {"FloatNaN", "nan", F::quiet_NaN()},
      {"DoubleCentsPastFloat", "TotalcashElec", 1000000.01},
      {"TextEmpty", "empty text", std::string()},
      {"TextBool", "shopopen", std::string("true")},
      {"TextQuotes", "quotes", std::string("it's \"quoted\"")},
      {"TextSqlLike", "sql", std::string("'); DROP TABLE entries; --")},
      {"TextUnicode", "unicode", std::string("Äpfel – 3 € ✓")},
      {"TextLong", "long", std::string(100000, 'x')},
      {"KeyEmpty", "", 7},
      {"KeyWithQuotes", "shelf 'one' \"A\"", std::string("Apple")},
      {"KeySqlLike", "x' OR '1'='1", 3.5f},
      {"KeyUnicode", "Étagère_1", 12},
      {"KeyCaseMatters", "SHOPOPEN", std::string("false")},
  };
  return cases;
}

namespace {
// True when `value` is exactly a 32-bit float, so the 32-bit API must give it back too.
bool is_exact_float(double value) {
  // Settled first, because NaN would fail the equality below and an infinity the range check.
  if (std::isnan(value) || std::isinf(value)) return true;
  // Must come before the cast: converting a double beyond the float range is undefined behaviour.
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  // Floats near a million are 0.0625 apart, so 1000000.01 becomes 1000000.0 and the answer is
  // false; 0.1f widened to double comes back equal.
  return static_cast<double>(static_cast<float>(value)) == value;
}
}  // namespace

void write_value(Store& store, const std::string& key, const StoreValue& value) {
  std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        // The decay matters: `held` is a const reference, so its bare type would match no branch
        // and nothing would be written.
        if constexpr (std::is_same_v<Held, int>) store.set_int(key, held);
        if constexpr (std::is_same_v<Held, double>) {
          // Values a float holds go through the 32-bit API, as most of the game's keys do.
          if (is_exact_float(held))
            store.set_float(key, static_cast<float>(held));
          else
            store.set_double(key, held);
        }
        if constexpr (std::is_same_v<Held, std::string>) store.set_string(key, held);
      },
      value);
}

void expect_holds(const Store& store, const std::string& key, const StoreValue& expected) {
  // A missing key fails here, and the fallbacks below equal no value in the table, so a defaulted
  // read cannot pass.
  EXPECT_TRUE(store.has_key(key)) << "key \"" << key << "\"";
  if (const int* want = std::get_if<int>(&expected)) {
    EXPECT_EQ(store.get_int(key, 99), *want) << "key \"" << key << "\"";
  } else if (const double* want_double = std::get_if<double>(&expected)) {
    const double got = store.get_double(key, 99.0);
    // Any NaN will do, whatever its bits. Other values compare by bits, since -0.0 == 0.0 would
    // hide a lost sign.
    if (std::isnan(*want_double))
      EXPECT_TRUE(std::isnan(got)) << "key \"" << key << "\" read " << got;
    else
      EXPECT_EQ(bit_cast<std::uint64_t>(got), bit_cast<std::uint64_t>(*want_double))
          << "key \"" << key << "\" read " << got << ", wrote " << *want_double;
    if (is_exact_float(*want_double) && !std::isnan(*want_double)) {
      const float got_float = store.get_float(key, 99.0f);
      EXPECT_EQ(bit_cast<std::uint32_t>(got_float),
                bit_cast<std::uint32_t>(static_cast<float>(*want_double)))
          << "key \"" << key << "\" read as a float " << got_float;
    }
  } else {
    EXPECT_EQ(store.get_string(key, "fallback"), std::get<std::string>(expected))
        << "key \"" << key << "\"";
  }
}

}  // namespace sk::test
