/*
 * Checks that one sound board serves the whole run, whichever scenes come and go. The first board
 * to start becomes the static instance and is kept across scene loads, while a later one is
 * switched off before it sounds and destroyed at the end of the frame. Sounds are requested
 * through a pointer to a board member, which is looked up on the live instance, so without a board
 * the request does nothing. Play counts on the audio sources show what was heard.
 */
#include "core/sound_board.h"

#include <gtest/gtest.h>

#include "common/content_dir.h"
#include "common/game/game_world.h"
#include "core/mode.h"

namespace sk::test {
namespace {

TEST(SoundBoard, ASceneWithoutItsOwnBoardStillHasSoundFromAnEarlierScene) {
  GameWorld game;
  game.open_gameplay(Mode::grocery);
  game.run(0.1);
  ASSERT_TRUE(SoundBoard::instance);
  AudioSource* picked = SoundBoard::instance->picked_sound.get();
  ASSERT_NE(picked, nullptr);

  // This scene has no board, so any sound after the load has to come from the one kept from the
  // grocery scene.
  TempDirContent content{{"scenes/Quiet.json", R"({"objects": [{"name": "Nothing"}]})"}};
  game.world().scenes().set_content_root(content.root());
  game.load("Quiet");
  ASSERT_TRUE(SoundBoard::instance) << "the board survives the scene change";
  SoundBoard::play(&SoundBoard::picked_sound);
  SoundBoard::play(&SoundBoard::picked_sound);
  EXPECT_EQ(SoundBoard::instance->picked_sound->play_count(), 2);
}

TEST(SoundBoard, WithNoBoardAliveEverySoundIsSkipped) {
  World world;
  // The instance is static, so this also expects that no board is left over from a world used by
  // an earlier test.
  EXPECT_FALSE(SoundBoard::instance);
  GameObject& source = world.create_object("error_sound");
  auto& error_sound = source.add_component<AudioSource>();
  SoundBoard::play(&SoundBoard::error_sound);
  EXPECT_EQ(error_sound.play_count(), 0) << "a source is reached only through a live board";
}

TEST(SoundBoard, ASecondBoardGoesBeforeItPlaysAndTheFirstStaysTheInstance) {
  GameWorld game;
  auto board = game.world().scenes().loader().load_template("SoundBoard");
  ASSERT_TRUE(board) << board.error();
  const ObjectRef first = game.world().instantiate(board.value());
  const ObjectRef second = game.world().instantiate(board.value());
  ASSERT_TRUE(SoundBoard::instance);
  EXPECT_EQ(SoundBoard::instance->object(), first);
  EXPECT_TRUE(SoundBoard::instance->background_sound->is_playing());

  EXPECT_FALSE(second->active_self());
  // The second object can still be read here because no frame has passed since it was created. Its
  // background loop must not have started even once.
  EXPECT_EQ(second->get_component<SoundBoard>()->background_sound->play_count(), 0);
  game.run(0.1);
  EXPECT_FALSE(second) << "gone at the end of the frame";
  EXPECT_EQ(SoundBoard::instance->object(), first);
}

/// Every object of the kept scene and of the loaded ones, children included.
std::vector<GameObject*> every_object(World& world) {
  // The kept scene is added by hand, next to the scenes listed as loaded, because the surviving
  // board lives there.
  std::vector<SceneId> scenes{kPersistentScene};
  for (const SceneInfo& loaded : world.scenes().loaded()) scenes.push_back(loaded.id);
  std::vector<GameObject*> found;
  for (const SceneId scene : scenes)
    for (const ObjectRef& root : world.roots(scene)) {
      found.push_back(root.get());
      // The list grows while it is walked, so children are visited in their turn: a root with A
      // and B, where A holds C, gives root, A, B, C. Starting at the root just added avoids
      // walking earlier trees again, and an index stays valid when push_back moves the storage.
      for (std::size_t i = found.size() - 1; i < found.size(); ++i)
        for (const ObjectRef& child : found[i]->children()) found.push_back(child.get());
    }
  return found;
}
std::vector<SoundBoard*> boards(World& world) {
  std::vector<SoundBoard*> found;
  for (GameObject* o : every_object(world))
    if (auto* board = o->get_component<SoundBoard>()) found.push_back(board);
  return found;
}
int background_loops_playing(World& world) {
  int playing = 0;
  for (GameObject* o : every_object(world))
    if (auto* source = o->get_component<AudioSource>();
        source && source->loop && source->is_playing())
      ++playing;
  return playing;
}
// Looks at the direct children, which hold the board's sources. The play count also catches a
// sound that has already stopped.
bool heard_anything(const GameObject& board) {
  for (const ObjectRef& child : board.children())
    if (const auto* source = child->get_component<AudioSource>();
        source && source->play_count() > 0)
      return true;
  return false;
}

TEST(SoundBoard, OneBoardAndOneBackgroundLoopServeGameplayLoadsOfBothModes) {
  GameWorld game;
  World& world = game.world();
  Ref<SoundBoard> first;
  // The order covers each change of mode and each repeat: grocery to grocery, grocery to
  // electronics, electronics to grocery, and electronics to electronics.
  const Mode loads[] = {Mode::grocery, Mode::grocery,     Mode::electronics,
                        Mode::grocery, Mode::electronics, Mode::electronics};
  for (const Mode mode : loads) {
    const std::string scene(profile_of(mode).gameplay_scene);
    SCOPED_TRACE(scene);
    // Through the scene manager in the background, as the loading screens load.
    auto loading = world.scenes().load_async(scene);
    // Waiting stops as soon as the load is done, so the checks below see the new scene before the
    // longer run clears its spare board away.
    for (int frame = 0; frame < 10 && !loading->is_done; ++frame) world.tick(1.0 / 60.0);
    ASSERT_TRUE(loading->is_done && !loading->failed);

    // The scene's own board is still there until the frame ends: off, and silent.
    for (SoundBoard* board : boards(world)) {
      if (board == SoundBoard::instance.get()) continue;
      EXPECT_FALSE(board->game_object().active_in_hierarchy());
      EXPECT_FALSE(heard_anything(board->game_object()));
    }

    game.run(0.5);
    if (!first) first = SoundBoard::instance;
    ASSERT_TRUE(SoundBoard::instance);
    EXPECT_EQ(SoundBoard::instance, first) << "the board of the first load serves the run";
    EXPECT_EQ(boards(world).size(), 1u);
    EXPECT_EQ(background_loops_playing(world), 1);
    EXPECT_EQ(first->background_sound->play_count(), 1) << "the loop plays on without a restart";
  }
  SoundBoard::play(&SoundBoard::picked_sound);
  // A count of one also shows that none of the six loads played this sound.
  EXPECT_EQ(first->picked_sound->play_count(), 1);
}

}  // namespace
}  // namespace sk::test
