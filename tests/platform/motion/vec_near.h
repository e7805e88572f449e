/*
 * Compares the straight-line length of the difference with the tolerance, not each component by
 * itself. A tolerance of 0 therefore accepts only a gap of 0, and a NaN in either vector fails
 * because NaN <= tolerance is false.
 */
#pragma once
// Comparing points and directions with a tolerance, with readable failure messages.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::test {

template <int N>
::testing::AssertionResult vec_near(const glm::vec<N, float>& actual,
                                    const glm::vec<N, float>& expected, float tolerance) {
  const float gap = glm::length(actual - expected);
  if (gap <= tolerance) return ::testing::AssertionSuccess();
  auto result = ::testing::AssertionFailure();
  result << "got (";
  for (int i = 0; i < N; ++i) result << (i ? ", " : "") << actual[i];
  result << "), expected (";
  for (int i = 0; i < N; ++i) result << (i ? ", " : "") << expected[i];
  return result << "), off by " << gap << " > " << tolerance;
}

}  // namespace sk::test
