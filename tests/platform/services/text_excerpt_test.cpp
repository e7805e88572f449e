// What a message quotes of a value from a file: short, and nothing a terminal would act on.
#include "platform/services/text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

TEST(TextExcerpt, KeepsUtf8EscapesOtherBytesAndCutsLongText) {
  // The limit of 80 counts characters of the source, not of the result: 80 letters stay whole and
  // 81 are cut. A hundred 0xff bytes become 80 escapes, 320 characters long, before the dots.
  const struct {
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"plain", "plain"},
      {"Äpfel €3 🍎", "Äpfel €3 🍎"},
      {"\x1b[2J", "\\x1b[2J"},
      {"a\nb\x7f", "a\\x0ab\\x7f"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc3", "\\xc3"},                    // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong slash
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {std::string(80, 'a'), std::string(80, 'a')},
      {std::string(81, 'a'), std::string(80, 'a') + "..."},
      {std::string(100, '\xff'),
       [] {
         std::string s;
         for (int i = 0; i < 80; ++i) s += "\\xff";
         return s + "...";
       }()},
  };
  for (const auto& c : cases) EXPECT_EQ(text_excerpt(c.text), c.excerpt) << c.text;
}

TEST(TextExcerpt, KeepsValidUtf8AndEscapesEveryOtherByte) {
  struct Case {
    const char* what;
    std::string text;
    std::string escaped;
    bool valid_utf8;
  };
  // Validity and escaping are separate answers: control characters are valid UTF-8 and still
  // escaped. A backslash is doubled, so text that spells \xff cannot be taken for an escaped byte.
  // The length 6 keeps the NUL inside the string, and "ch" stands apart because c would be read as
  // another hex digit.
  const Case cases[] = {
      {"plain text", "Touch", "Touch", true},
      {"two, three and four byte characters", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9b\x92",
       "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9b\x92", true},
      {"a stray byte",
       "Tou\xff"
       "ch",
       "Tou\\xffch", false},
      {"a character cut short", "ab\xe2\x82", "ab\\xe2\\x82", false},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf", false},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", false},
      {"past the last character", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", false},
      {"control characters", std::string("a\nb\x7f\0c", 6), "a\\x0ab\\x7f\\x00c", true},
      {"a backslash", "a\\xff", "a\\\\xff", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(escaped_text(c.text), c.escaped);
    EXPECT_EQ(is_valid_utf8(c.text), c.valid_utf8);
  }
}

TEST(TextExcerpt, CutsLongTextAtACharacter) {
  EXPECT_EQ(text_excerpt("short", 8), "short");
  EXPECT_EQ(text_excerpt("exactly8", 8), "exactly8");
  EXPECT_EQ(text_excerpt("longer than eight", 8), "longer t...");
  // Three characters of two bytes each: a limit of 2 keeps four bytes and never splits a pair.
  EXPECT_EQ(text_excerpt("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
  EXPECT_EQ(text_excerpt("\xff\xff\xff", 2), "\\xff\\xff...");
  // The default limit applies here; the 3 is for the dots.
  EXPECT_EQ(text_excerpt(std::string(300, 'x')).size(), kExcerptChars + 3u);
}

}  // namespace
}  // namespace sk
