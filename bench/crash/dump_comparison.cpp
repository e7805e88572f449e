/*
 * Compares two dumps as sorted multisets of lines, so the order of rows does not matter but
 * repeated rows still count.
 */
#include "crash/dump_comparison.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

namespace sk::crash {

int rows_differing(const std::string& a, const std::string& b) {
  auto rows = [](const std::string& text) {
    std::multiset<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
  };
  const std::multiset<std::string> left = rows(a);
  const std::multiset<std::string> right = rows(b);
  std::vector<std::string> only_left;
  std::vector<std::string> only_right;
  std::set_difference(left.begin(), left.end(), right.begin(), right.end(),
                      std::back_inserter(only_left));
  std::set_difference(right.begin(), right.end(), left.begin(), left.end(),
                      std::back_inserter(only_right));
  // A changed row is in both lists, old text left and new text right, so the larger size counts it
  // once: one changed and two added rows give 1 and 3, hence 3.
  return static_cast<int>(std::max(only_left.size(), only_right.size()));
}

}  // namespace sk::crash
