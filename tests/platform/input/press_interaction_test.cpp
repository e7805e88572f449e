/*
 * Checks the parser of interaction texts at two levels. parse_name_and_parameters() splits a list
 * into names with their parameters and accepts any name, while parse_interactions() allows at most
 * one entry, which must be Press, and turns it into a behaviour and a press point. The tables pair
 * each text with its exact result or error message, so a change of wording in the parser has to be
 * made here too.
 */
#include "platform/input/press_interaction.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// A text and the settings it must give, including those it leaves out.
struct GoodCase {
  const char* text;
  PressBehavior behavior;
  float press_point;
};

TEST(PressInteraction, ReadsBehaviourAndPressPoint) {
  // What is not written takes its default: press_only and 0.5. The spaced text shows that blanks
  // are skipped and that letter case does not matter in names, and the last case that 1 is still
  // an allowed press point.
  const GoodCase cases[] = {
      {"Press", PressBehavior::press_only, 0.5f},
      {"Press()", PressBehavior::press_only, 0.5f},
      {"Press(behavior=0)", PressBehavior::press_only, 0.5f},
      {"Press(behavior=1)", PressBehavior::release_only, 0.5f},
      {"Press(behavior=2)", PressBehavior::press_and_release, 0.5f},
      {" press ( Behavior = 2 , pressPoint = 0.8 ) ", PressBehavior::press_and_release, 0.8f},
      {"Press(pressPoint=1)", PressBehavior::press_only, 1.0f},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The result has two layers: the outer one tells whether the text could be read, the inner one
    // whether it held an interaction. Both must be checked before the settings are reached.
    auto press = parse_interactions(c.text);
    ASSERT_TRUE(press) << press.error();
    ASSERT_TRUE(press->has_value());
    EXPECT_EQ((*press)->behavior, c.behavior);
    EXPECT_FLOAT_EQ((*press)->press_point, c.press_point);
  }
}

// An empty or blank text is valid. It succeeds with nothing inside, which keeps it apart from an
// error.
TEST(PressInteraction, EmptyTextMeansNoInteraction) {
  for (const char* text : {"", "   "}) {
    auto press = parse_interactions(text);
    ASSERT_TRUE(press) << press.error();
    EXPECT_FALSE(press->has_value());
  }
}

struct BadCase {
  const char* text;
  const char* message;
};

TEST(PressInteraction, BadTextIsAnErrorSayingWhy) {
  // Messages about a parameter begin with the interaction's name, while those about the shape of
  // the text quote it whole. Numbers must be read to their end, so 0.5x is refused, and 0 falls
  // outside the press point's range. Hold is well formed and fails for its name alone.
  const BadCase cases[] = {
      {"Press(behavior=3)", "interaction 'Press': behavior must be 0, 1 or 2, not '3'"},
      {"Press(behavior=)", "interaction 'Press': behavior must be 0, 1 or 2, not ''"},
      {"Press(behavior=PressOnly)",
       "interaction 'Press': behavior must be 0, 1 or 2, not 'PressOnly'"},
      {"Press(pressPoint=0)",
       "interaction 'Press': pressPoint must be a number above 0 and at most 1, not '0'"},
      {"Press(pressPoint=0.5x)",
       "interaction 'Press': pressPoint must be a number above 0 and at most 1, not '0.5x'"},
      {"Press(duration=1)", "interaction 'Press': unknown parameter 'duration'"},
      {"Hold(duration=0.4)", "unknown interaction 'Hold' (only \"Press\" is supported)"},
      {"Press,Press(behavior=1)",
       "interactions 'Press,Press(behavior=1)': only one interaction is supported"},
      {"Press(behavior=2", "interactions 'Press(behavior=2': '(' without ')'"},
      {"Press(behavior)", "interactions 'Press(behavior)': parameter 'behavior' is not name=value"},
      {"Press(behavior=2) x",
       "interactions 'Press(behavior=2) x': text after ')' must start the "
       "next entry"},
      {",Press", "interactions ',Press': an entry has no name"},
      {"Press)", "interactions 'Press)': ')' without '('"},
      {"Press((behavior=1))", "interactions 'Press((behavior=1))': '(' inside '(...)'"},
      {"Press(behavior=1)(pressPoint=1)",
       "interactions 'Press(behavior=1)(pressPoint=1)': text after ')' must start the next entry"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto press = parse_interactions(c.text);
    ASSERT_FALSE(press);
    EXPECT_EQ(press.error(), c.message);
  }
}

// Commas inside the parentheses separate parameters and those outside separate entries, so this
// text gives three entries, not four. Hold and Tap pass, since names are not judged at this level.
TEST(NameAndParameters, SplitsAListOnCommasAndSemicolonsOutsideParentheses) {
  auto entries =
      parse_name_and_parameters("Press(behavior=2,pressPoint=0.6);Hold , Tap(duration=1)");
  ASSERT_TRUE(entries) << entries.error();
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].name, "Press");
  ASSERT_EQ((*entries)[0].parameters.size(), 2u);
  EXPECT_EQ((*entries)[0].parameters[1].name, "pressPoint");
  // Values stay text here, and turning them into numbers is left to the caller.
  EXPECT_EQ((*entries)[0].parameters[1].value, "0.6");
  EXPECT_EQ((*entries)[1].name, "Hold");
  // An entry without parentheses has an empty parameter list and is no error.
  EXPECT_TRUE((*entries)[1].parameters.empty());
  EXPECT_EQ((*entries)[2].name, "Tap");
  EXPECT_EQ((*entries)[2].parameters[0].value, "1");
}

}  // namespace
}  // namespace sk
