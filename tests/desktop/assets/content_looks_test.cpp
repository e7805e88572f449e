// The looks the desktop draws the content with: every texture, model and material a scene or
// template names can be read, and a bad file says which field is wrong.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/desktop/looks.h"
#include "app/desktop/models.h"
#include "app/desktop/sound_clips.h"
#include "common/temp_dir.h"

namespace sk::desktop {
namespace {

using ::testing::HasSubstr;

/// The shipped content, by the build's own path to it.
std::filesystem::path content() {
  return SK_CONTENT_DIR;
}

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// error.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Every value of `"field": "..."` in the content's JSON files.
std::set<std::string> named(const char* field) {
  std::set<std::string> names;
  const std::regex pattern(std::string("\"") + field + "\": \"([^\"]+)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content()))
    if (entry.path().extension() == ".json") {
      // Must be a named variable: the regex iterators point into this string for as long as the
      // loop runs.
      const std::string text = read(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
           it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    }
  return names;
}

TEST(ContentLooks, EveryModelASceneNamesIsAShapeOrAReadableModel) {
  const std::set<std::string> shapes = {"Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Plane"};
  for (const std::string& mesh : named("mesh")) {
    // Built-in shapes have no file under models, so there is nothing to read for them.
    if (shapes.count(mesh)) continue;
    SCOPED_TRACE(mesh);
    auto model = read_model(content() / "models" / (mesh + ".json"));
    ASSERT_TRUE(model) << model.error();
    EXPECT_FALSE(model->parts.empty());
  }
}

TEST(ContentLooks, EveryTextureAMaterialOrModelNamesHasALook) {
  std::set<std::string> textures = named("main_texture");
  // A search of its own is needed: the pattern includes the opening quote, so "texture" does not
  // match inside "main_texture".
  for (const std::string& t : named("texture")) textures.insert(t);
  // The purchase intro's finishes are set at run time from these lists.
  const std::string intro = read(content() / "scenes" / "PurchaseScene.json");
  // Matches a whole quoted string made of one of the four pieces, an underscore and letters only.
  // The first group is the name without its quotes, such as ShelfBar_Plain.
  const std::regex finish("\"((ShelfBar|ShelfBody|CashCounter|LaptopTable)_[A-Za-z]+)\"");
  for (auto it = std::sregex_iterator(intro.begin(), intro.end(), finish);
       it != std::sregex_iterator(); ++it)
    textures.insert((*it)[1]);
  // Guards against a search that finds next to nothing, with which the loop below would pass
  // without checking much.
  EXPECT_GT(textures.size(), 30u);
  for (const std::string& t : textures) {
    SCOPED_TRACE(t);
    auto look = read_look(content() / "textures" / (t + ".json"));
    EXPECT_TRUE(look) << look.error();
  }
}

TEST(ContentLooks, TheThreeFinishesOfEachPieceLookDifferent) {
  for (const char* piece : {"ShelfBar", "ShelfBody", "CashCounter", "LaptopTable"}) {
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(content() / "textures")) {
      const std::string name = entry.path().stem().string();
      // Searching backwards from position 0 can match only at the very start, so this keeps names
      // that begin with the piece and its underscore. The plain look is left out, as it is not one
      // of the three finishes.
      if (name.rfind(std::string(piece) + "_", 0) != 0 || name.ends_with("_Plain")) continue;
      auto look = read_look(entry.path());
      ASSERT_TRUE(look) << look.error();
      // Two looks count as the same when their pattern and their colour to two decimals agree:
      // reds of 0.501 and 0.504 both read 0.50. The set then holds three entries only if all three
      // finishes can be told apart.
      seen.insert(look->pattern +
                  fmt::format("{:.2f}{:.2f}{:.2f}", look->color.r, look->color.g, look->color.b));
    }
    EXPECT_EQ(seen.size(), 3u) << piece;
  }
}

// A file's text and a piece of the error it must give; the rest of the error is left open.
struct BadFile {
  const char* text;
  const char* message;
};

TEST(ContentLooks, ABadLookOrModelSaysWhichFieldIsWrong) {
  test::TempDir dir;
  const BadFile looks[] = {
      {"[]", "is not a JSON object"},
      {R"({"color": [1, 0]})", "field \"color\" must be three numbers"},
      {R"({"pattern": "plaid"})", "field \"pattern\" must be one of"},
      {R"({"shine": 2})", "field \"shine\" must be a number from 0 to 1"},
  };
  for (const BadFile& c : looks) {
    SCOPED_TRACE(c.text);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. Each case overwrites the file of the one before.
    std::ofstream(dir / "look.json") << c.text;
    auto look = read_look(dir / "look.json");
    ASSERT_FALSE(look);
    EXPECT_THAT(look.error(), HasSubstr(c.message));
  }
  // Parts are counted from 0. In the last case the empty part 0 is accepted and the error names
  // part 1, whose size has a string among its numbers.
  const BadFile models[] = {
      {R"({"parts": 3})", "must be a JSON object with an array \"parts\""},
      {R"({"parts": [{"shape": "Torus"}]})", "part 0: field \"shape\" is 'Torus'"},
      {R"({"parts": [{}, {"size": [1, "2", 3]}]})", "part 1: field \"size\" must be three numbers"},
  };
  for (const BadFile& c : models) {
    SCOPED_TRACE(c.text);
    std::ofstream(dir / "model.json") << c.text;
    auto model = read_model(dir / "model.json");
    ASSERT_FALSE(model);
    EXPECT_THAT(model.error(), HasSubstr(c.message));
  }
}

TEST(SoundClips, EverySoundOfTheBoardIsMadeAndStaysWithinRange) {
  for (const char* clip :
       {"background_sound", "picked_sound", "throw_sound", "place_item", "collect_sound",
        "note_given_sound", "coin_given_sound", "key_sound", "clear_sound", "cash_payment_sound",
        "card_payment_sound", "price_changed_sound", "error_sound", "a sound still to come"}) {
    SCOPED_TRACE(clip);
    // The last name in the list stands for a clip nobody has defined yet; it too must give an
    // audible sound.
    const std::vector<float> samples = synthesise_clip(clip);
    ASSERT_GT(samples.size(), 100u);
    float loudest = 0.0f;
    // Takes absolute values, so a swing below -1 is caught as well as one above 1.
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.01f) << "audible";
    EXPECT_LE(loudest, 1.0f) << "no clipping";
  }
  // At least four seconds' worth of samples at kSampleRate.
  EXPECT_GE(synthesise_clip("background_sound").size(), static_cast<std::size_t>(4 * kSampleRate))
      << "a loop of seconds";
}

}  // namespace
}  // namespace sk::desktop
