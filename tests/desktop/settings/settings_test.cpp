// The desktop's settings file: read back as written, defaults on a first start, and a damaged
// file kept aside with a message while the defaults are used.
#include "app/desktop/settings.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"

namespace sk::desktop {
namespace {

using ::testing::HasSubstr;

// Replaces what the file held; its folder must already exist. The stream is a temporary, closed at
// the end of the statement, so the text is on file before a test loads it.
void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(Settings, AFirstStartHasTheDefaultsAndNoMessage) {
  test::TempDir dir;
  // The folder has no settings file yet; a missing file is not reported as damage.
  const SettingsLoad load = load_settings(dir.path());
  EXPECT_EQ(load.settings, Settings{});
  EXPECT_TRUE(load.message.empty());
}

TEST(Settings, WhatIsSavedIsReadBack) {
  test::TempDir dir;
  Settings s;
  s.master_volume = 0.25f;
  s.field_of_view = 75.0f;
  s.look_sensitivity = 2.5f;
  s.head_bob = false;
  s.left_handed = true;
  s.change_marks = false;
  // Neither folder level exists yet, so saving has to make both.
  ASSERT_TRUE(save_settings(dir / "nested" / "config", s));
  const SettingsLoad load = load_settings(dir / "nested" / "config");
  // Exact equality is fair here: 0.25, 75 and 2.5 are all held exactly in a binary float.
  EXPECT_EQ(load.settings, s);
  EXPECT_TRUE(load.message.empty());
}

TEST(Settings, AFileOfAnOlderGameWithoutSomeKeysKeepsTheirDefaults) {
  test::TempDir dir;
  write(dir / "settings.json", R"({"master_volume": 0.5})");
  const SettingsLoad load = load_settings(dir.path());
  EXPECT_FLOAT_EQ(load.settings.master_volume, 0.5f);
  // Compared with a fresh Settings rather than a number, so a changed default does not break the
  // test.
  EXPECT_FLOAT_EQ(load.settings.field_of_view, Settings{}.field_of_view);
  EXPECT_TRUE(load.message.empty());
}

// The window as the player left it comes back at the next start: its size, its place when it
// had one, and whether it filled the screen.
TEST(Settings, TheWindowsSizePlaceAndFullScreenAreReadBack) {
  const WindowPlace places[] = {
      {{1024, 600}, glm::ivec2(40, 80), false},
      {{800, 600}, glm::ivec2(-1200, 15), true},  // on a screen left of the main one
      {{640, 480}, std::nullopt, false},          // never moved: centred again
  };
  for (const WindowPlace& place : places) {
    SCOPED_TRACE(place.size.x);
    test::TempDir dir;
    Settings s;
    s.window = place;
    ASSERT_TRUE(save_settings(dir.path(), s));
    const SettingsLoad load = load_settings(dir.path());
    // The comparison takes in the optional position too: a window never moved must come back with
    // no position, not with one at zero.
    EXPECT_EQ(load.settings, s);
    EXPECT_TRUE(load.message.empty());
  }
}

TEST(Settings, AFileWithoutAWholeWindowSizeRemembersNoWindow) {
  // Width and height count only together. The last text has a height and a position but no width,
  // and still gives no window; none of the three is treated as damage.
  for (const char* text : {R"({"master_volume": 0.5})", R"({"window_width": 800})",
                           R"({"window_height": 600, "window_x": 5, "window_y": 5})"}) {
    SCOPED_TRACE(text);
    test::TempDir dir;
    write(dir / "settings.json", text);
    const SettingsLoad load = load_settings(dir.path());
    EXPECT_FALSE(load.settings.window.has_value());
    EXPECT_TRUE(load.message.empty());
  }
}

struct Damage {
  const char* text;
  const char* why;
};

TEST(Settings, ADamagedFileIsKeptAsideAndTheDefaultsAreUsedWithAMessage) {
  // One bad value costs the whole file: in the "window_x" case the width and height are valid, yet
  // the result must equal the plain defaults. The types are strict as well, since 1 does not pass
  // for true and 1.5 is not rounded to a whole number.
  const Damage cases[] = {
      {"{not json", "it is not a JSON object"},
      {"[1, 2]", "it is not a JSON object"},
      {R"({"master_volume": 3})", "\"master_volume\" must be a number from 0 to 1"},
      {R"({"field_of_view": "wide"})", "\"field_of_view\" must be a number from 40 to 100"},
      {R"({"left_handed": 1})", "\"left_handed\" must be true or false"},
      {R"({"window_width": 100, "window_height": 600})",
       "\"window_width\" must be a whole number from 320 to 8192"},
      {R"({"window_width": 800, "window_height": 600, "window_x": 1.5, "window_y": 0})",
       "\"window_x\" must be a whole number"},
      {R"({"window_width": 800, "window_height": 600, "fullscreen": "yes"})",
       "\"fullscreen\" must be true or false"},
      {"", "it is not a JSON object"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.text);
    // A new folder for each case, so the kept file is numbered 1 every time.
    test::TempDir dir;
    write(dir / "settings.json", c.text);
    const SettingsLoad load = load_settings(dir.path());
    EXPECT_EQ(load.settings, Settings{});
    EXPECT_THAT(load.message, HasSubstr(c.why));
    EXPECT_THAT(load.message, HasSubstr("settings.json.damaged-1"));
    // Loading alone moves the file away; nothing has been saved at this point.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "moved, not overwritten";
    std::ifstream kept(dir / "settings.json.damaged-1");
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, c.text) << "the damaged file is kept as it was";
  }
}

// Deep nesting stops the reader, not the game: one short message and the defaults.
TEST(Settings, AHostileFileGivesTheDefaultsAndAShortMessage) {
  for (const int depth : {100000, 10000}) {
    SCOPED_TRACE(depth);
    test::TempDir dir;
    // The brackets balance, so the text is well-formed JSON and its depth is what the reader must
    // stop at.
    write(dir / "settings.json",
          "{\"master_volume\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
    const SettingsLoad load = load_settings(dir.path());
    EXPECT_EQ(load.settings, Settings{});
    EXPECT_THAT(load.message, HasSubstr("settings.json.damaged-1"));
    // The file runs to at least 20,000 characters, so a message that quoted its contents in full
    // would break this limit.
    EXPECT_LT(load.message.size(), 300u) << load.message.substr(0, 300);
  }
}

// A link where the settings or their temporary file go is replaced, never written through.
TEST(Settings, SavingWritesNoFileThroughALink) {
  for (const char* link : {"settings.json", "settings.json.new", "settings.json.writing"}) {
    SCOPED_TRACE(link);
    test::TempDir dir;
    std::filesystem::create_directory(dir / "config");
    write(dir / "victim.txt", "not the game's");
    std::filesystem::create_symlink(dir / "victim.txt", dir / "config" / link);
    Settings s;
    s.master_volume = 0.5f;
    // The save must succeed despite the link, not merely refuse to follow it; reading the value
    // back confirms that it was stored.
    ASSERT_TRUE(save_settings(dir / "config", s));
    EXPECT_FLOAT_EQ(load_settings(dir / "config").settings.master_volume, 0.5f);
    std::ifstream victim(dir / "victim.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "not the game's");
  }
}

TEST(Settings, TheConfigFolderFollowsTheOptionThenTheEnvironment) {
  // The order of choice is the option, STOREKEEPER_CONFIG_DIR, XDG_CONFIG_HOME, then HOME. The
  // first two are used as given, while XDG_CONFIG_HOME gains "storekeeper" and HOME gains
  // ".config/storekeeper".
  EXPECT_EQ(resolve_config_dir(std::string("/opt/mine")), std::filesystem::path("/opt/mine"));
  setenv("STOREKEEPER_CONFIG_DIR", "/tmp/sk-config", 1);
  EXPECT_EQ(resolve_config_dir(std::nullopt), std::filesystem::path("/tmp/sk-config"));
  // Must go before the next check, as it would win over XDG_CONFIG_HOME.
  unsetenv("STOREKEEPER_CONFIG_DIR");
  setenv("XDG_CONFIG_HOME", "/home/p/.cfg", 1);
  EXPECT_EQ(resolve_config_dir(std::nullopt), std::filesystem::path("/home/p/.cfg/storekeeper"));
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as XDG says
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(resolve_config_dir(std::nullopt), std::filesystem::path("/home/p/.config/storekeeper"));
  // The environment belongs to the whole process, so the relative value would otherwise still be
  // set for tests that run after this one.
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace sk::desktop
