/*
 * Checks the two readers of interaction text such as "Press(behavior=2),Hold".
 * parse_name_and_parameters splits the text into names with name=value pairs and keeps the values
 * as strings, while parse_interaction_list yields typed interactions with numbers checked and
 * defaults filled in. Both return either a list in the order of the text or an error string, and
 * the error tests compare that string in full.
 */
#include "platform/input/interaction_def.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// Expected result for a text with a single interaction. Every field is compared, including those
// the kind takes no parameter for, so a parser that leaves one at another value is caught.
struct GoodCase {
  const char* text;
  InteractionKind kind;
  PressBehavior behavior;
  float press_point;
  float duration;
  float tap_time;
  float tap_delay;
  int tap_count;
};

TEST(Interactions, ReadEveryKindWithItsParametersAndDefaults) {
  using K = InteractionKind;
  using B = PressBehavior;
  // Most defaults are the same for all kinds: press point 0.5, tap time 0.2, tap delay 0.75 and
  // tap count 2. Duration depends on the kind: 0.4 for Hold, 0.2 for Tap, 0.5 for SlowTap and 0
  // for Press and MultiTap. Names match in any case, spaces around the tokens are dropped, and
  // "Press()" equals "Press".
  const GoodCase cases[] = {
      {"Press", K::press, B::press_only, 0.5f, 0, 0.2f, 0.75f, 2},
      {"Press()", K::press, B::press_only, 0.5f, 0, 0.2f, 0.75f, 2},
      {"Press(behavior=1)", K::press, B::release_only, 0.5f, 0, 0.2f, 0.75f, 2},
      {" press ( Behavior = 2 , pressPoint = 0.8 ) ", K::press, B::press_and_release, 0.8f, 0, 0.2f,
       0.75f, 2},
      {"Press(pressPoint=1)", K::press, B::press_only, 1.0f, 0, 0.2f, 0.75f, 2},
      {"Hold", K::hold, B::press_only, 0.5f, 0.4f, 0.2f, 0.75f, 2},
      {"Hold(duration=1.5,pressPoint=0.3)", K::hold, B::press_only, 0.3f, 1.5f, 0.2f, 0.75f, 2},
      {"Tap", K::tap, B::press_only, 0.5f, 0.2f, 0.2f, 0.75f, 2},
      {"Tap(duration=0.1)", K::tap, B::press_only, 0.5f, 0.1f, 0.2f, 0.75f, 2},
      {"SlowTap", K::slow_tap, B::press_only, 0.5f, 0.5f, 0.2f, 0.75f, 2},
      {"slowtap(duration=2)", K::slow_tap, B::press_only, 0.5f, 2.0f, 0.2f, 0.75f, 2},
      {"MultiTap", K::multi_tap, B::press_only, 0.5f, 0, 0.2f, 0.75f, 2},
      {"MultiTap(tapCount=3,tapTime=0.3,tapDelay=0.5)", K::multi_tap, B::press_only, 0.5f, 0, 0.3f,
       0.5f, 3},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto list = parse_interaction_list(c.text);
    ASSERT_TRUE(list) << list.error();
    // Must hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(list->size(), 1u);
    const InteractionDef& i = list->front();
    EXPECT_EQ(i.kind, c.kind);
    EXPECT_EQ(i.behavior, c.behavior);
    EXPECT_FLOAT_EQ(i.press_point, c.press_point);
    EXPECT_FLOAT_EQ(i.duration, c.duration);
    EXPECT_FLOAT_EQ(i.tap_time, c.tap_time);
    EXPECT_FLOAT_EQ(i.tap_delay, c.tap_delay);
    EXPECT_EQ(i.tap_count, c.tap_count);
  }
}

// Comma and semicolon both separate entries and may be mixed in one text.
TEST(Interactions, SeveralInOneTextKeepTheirOrder) {
  auto list = parse_interaction_list("Tap,SlowTap(duration=0.8);Press(behavior=2)");
  ASSERT_TRUE(list) << list.error();
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].kind, InteractionKind::tap);
  EXPECT_EQ((*list)[1].kind, InteractionKind::slow_tap);
  EXPECT_FLOAT_EQ((*list)[1].duration, 0.8f);
  EXPECT_EQ((*list)[2].behavior, PressBehavior::press_and_release);
}

// Blank text is a success with an empty list, not an error. It differs from ",Press", where the
// separator promises an entry that has no name.
TEST(Interactions, EmptyTextMeansNone) {
  for (const char* text : {"", "   "}) {
    auto list = parse_interaction_list(text);
    ASSERT_TRUE(list) << list.error();
    EXPECT_TRUE(list->empty());
  }
}

struct BadCase {
  const char* text;
  const char* message;
};

// A bad value is reported under its interaction, with the value quoted as written; bad syntax is
// reported with the whole text. Numbers must be read to their end, so "0.5x" is refused rather
// than taken as 0.5. A parameter belongs to certain kinds: duration is known to Hold but not to
// Press. One bad entry fails the whole list, as "Press,Frob" shows.
TEST(Interactions, BadTextIsAnErrorSayingWhy) {
  const BadCase cases[] = {
      {"Press(behavior=3)", "interaction 'Press': behavior must be 0, 1 or 2, not '3'"},
      {"Press(behavior=PressOnly)",
       "interaction 'Press': behavior must be 0, 1 or 2, not 'PressOnly'"},
      {"Press(pressPoint=0)",
       "interaction 'Press': pressPoint must be a number above 0 and at most 1, not '0'"},
      {"Hold(pressPoint=0.5x)",
       "interaction 'Hold': pressPoint must be a number above 0 and at most 1, not '0.5x'"},
      {"Press(duration=1)", "interaction 'Press': unknown parameter 'duration'"},
      {"Hold(duration=0)",
       "interaction 'Hold': duration must be a number of seconds above 0 and at most 60, not '0'"},
      {"Tap(tapCount=2)", "interaction 'Tap': unknown parameter 'tapCount'"},
      {"MultiTap(tapCount=0)",
       "interaction 'MultiTap': tapCount must be a whole number from 1 to 10, not '0'"},
      {"MultiTap(tapDelay=-1)",
       "interaction 'MultiTap': tapDelay must be a number of seconds above 0 and at most 60, not "
       "'-1'"},
      {"DoubleClick",
       "unknown interaction 'DoubleClick' (known: Press, Hold, Tap, SlowTap, MultiTap)"},
      {"Press,Frob", "unknown interaction 'Frob' (known: Press, Hold, Tap, SlowTap, MultiTap)"},
      {"Press(behavior=2", "interactions 'Press(behavior=2': '(' without ')'"},
      {"Press(behavior)", "interactions 'Press(behavior)': parameter 'behavior' is not name=value"},
      {",Press", "interactions ',Press': an entry has no name"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto list = parse_interaction_list(c.text);
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error(), c.message);
  }
}

// A comma inside parentheses separates parameters and one outside separates entries, so this text
// gives three entries, the first with two parameters. The spaces around Hold must not end up in a
// name.
TEST(NameAndParameters, SplitsAListOnCommasAndSemicolonsOutsideParentheses) {
  auto entries =
      parse_name_and_parameters("Press(behavior=2,pressPoint=0.6);Hold , Tap(duration=1)");
  ASSERT_TRUE(entries) << entries.error();
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].name, "Press");
  ASSERT_EQ((*entries)[0].parameters.size(), 2u);
  EXPECT_EQ((*entries)[0].parameters[1].name, "pressPoint");
  // Still text at this stage; turning "0.6" into a number and checking its range is left to the
  // typed reader.
  EXPECT_EQ((*entries)[0].parameters[1].value, "0.6");
  EXPECT_EQ((*entries)[1].name, "Hold");
  EXPECT_TRUE((*entries)[1].parameters.empty());
  EXPECT_EQ((*entries)[2].name, "Tap");
  EXPECT_EQ((*entries)[2].parameters[0].value, "1");
}

}  // namespace
}  // namespace sk
