// The game opened on a data folder whose store is damaged: the window says so on the screen,
// with where the old file is kept, as it does for damaged settings.
#include <algorithm>
#include <fstream>

#include "desktop/window/window_player.h"

namespace sk::test {
namespace {

class WindowOnADamagedStore : public WindowPlayer {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data_ / "data");
    std::ofstream(data_ / "data" / "store.sqlite3") << "not a store at all";
    WindowPlayer::SetUp();
  }
  // The text of the messages drawn at the top of the screen in the last frame.
  std::string shown_messages() {
    const desktop::DrawnLayout& drawn = app().drawn_layout();
    const auto* part = std::find_if(drawn.begin(), drawn.end(), [](const desktop::DrawnPart& p) {
      return p.label == "screen messages";
    });
    return part != drawn.end() ? part->text : std::string();
  }
};

TEST_F(WindowOnADamagedStore, SaysOnTheScreenThatANewShopStartedAndWhereTheOldFileIs) {
  frames(3);
  shot("window_damaged_store");
  const std::filesystem::path kept = data_ / "data" / "store.sqlite3.damaged-1";
  ASSERT_TRUE(std::filesystem::exists(kept));
  const std::string shown = shown_messages();
  EXPECT_NE(shown.find("The shop's saved game was damaged, so a new shop was started."),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("The old file is kept as " + kept.string()), std::string::npos) << shown;
  run(13.0);
  EXPECT_EQ(shown_messages(), "") << "the message goes after a while";
}

}  // namespace
}  // namespace sk::test
