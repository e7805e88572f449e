// Closing the window mid-day, the phone ending the game or sending it to the background keeps
// the day as the pause button does: the shop a played run left, opened from the menu and
// played on for a while, comes back from its saves exactly as it stood then.
#include "desktop/window/window_player.h"
#include "game/game_session.h"
#include "platform/replay/state_hash.h"
#include "platform/runtime/scene_manager.h"

namespace sk::test {
namespace {

// The saved state just after the shop's snapshot came back, before anything of it ran.
class HashAfterRestore final : public FrameHook {
 public:
  int order() const override { return 6; }  // right after the save game's restore
  void before_update(World& world, double /*dt*/) override {
    if (!hash) hash = hash_saved_state(world);
  }
  std::optional<std::uint64_t> hash;
};

class WindowClose : public WindowPlayer {
 protected:
  void SetUp() override {
    // An open shop past its guide with stocked shelves, as a played run left it.
    copy_saves("queue_at_counter");
    WindowPlayer::SetUp();
  }
  /// From the splash through the menu into the grocery, then a while of its day.
  void play_into_the_grocery() {
    menu_into_the_grocery();
    // Customers come in and take what they want from the shelves.
    run(40.0);
  }
  /// What the next start restores from the data folder's saves.
  std::uint64_t restored_by_the_next_start() {
    GameSession session(SessionOptions{(data_ / "data").string(), std::nullopt, 1});
    HashAfterRestore after;
    session.world().add_hook(&after);
    EXPECT_TRUE(session.open_gameplay(Mode::grocery));
    session.world().tick(kFrame);
    session.world().remove_hook(&after);
    return after.hash.value_or(0);
  }
};

struct CloseCase {
  const char* name;
  SDL_Event event;
  bool ends;  // the game ends with it; else the phone may end it later without a word
};

SDL_Event quit_event() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}
SDL_Event terminating_event() {
  SDL_Event e{};
  e.type = SDL_APP_TERMINATING;
  return e;
}
SDL_Event background_event() {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  return e;
}

TEST_F(WindowClose, EveryWayOfEndingTheGameKeepsTheDay) {
  const CloseCase cases[] = {{"the window's close", quit_event(), true},
                             {"the phone ending the game", terminating_event(), true},
                             {"the phone sending the game away", background_event(), false}};
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!app_) WindowPlayer::SetUp();
    play_into_the_grocery();
    SDL_Event event = c.event;
    SDL_PushEvent(&event);
    EXPECT_EQ(app_->frame(kFrame), !c.ends);
    const std::uint64_t at_close = hash_saved_state(world());
    // Nothing is saved after this: a phone may kill a game in the background without a word.
    app_.reset();
    EXPECT_EQ(restored_by_the_next_start(), at_close)
        << "the saves hold the shop as it was when the game ended";
  }
}

}  // namespace
}  // namespace sk::test
