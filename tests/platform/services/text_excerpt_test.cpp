// What a message quotes of a value from a file: short, and nothing a terminal would act on.
#include "platform/services/text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

TEST(TextExcerpt, KeepsUtf8EscapesOtherBytesAndCutsLongText) {
  const struct {
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"plain", "plain"},
      {"Äpfel €3 🍎", "Äpfel €3 🍎"},
      {"\x1b[2J", "\\x1B[2J"},
      {"a\nb\x7f", "a\\x0Ab\\x7F"},
      {"\xff\xfe", "\\xFF\\xFE"},
      {"\xc3", "\\xC3"},                    // cut short
      {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong slash
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {std::string(80, 'a'), std::string(80, 'a')},
      {std::string(81, 'a'), std::string(80, 'a') + "..."},
      {std::string(100, '\xff'),
       [] {
         std::string s;
         for (int i = 0; i < 80; ++i) s += "\\xFF";
         return s + "...";
       }()},
  };
  for (const auto& c : cases) EXPECT_EQ(text_excerpt(c.text), c.excerpt) << c.text;
}

}  // namespace
}  // namespace sk
