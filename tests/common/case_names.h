#pragma once
// Names for the cases of parameterised tests, so that a test's name says what its case is and
// stays the same from build to build (gtest would otherwise number the cases and print their
// bytes).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sk::test {

/// `text` as a test name: letters and digits kept, each other run of characters one '_'.
inline std::string as_test_name(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

/// Names each case after its `name` member:
/// `INSTANTIATE_TEST_SUITE_P(Cases, BadFiles, ::testing::Values(...), CaseName{});`
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return as_test_name(info.param.name);
  }
};

}  // namespace sk::test
