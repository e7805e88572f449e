#include "scenes/sound_board.h"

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
  ASSERT_TRUE(AudioManager::Instanced);
  AudioSource* picked = AudioManager::Instanced->picked_.get();
  ASSERT_NE(picked, nullptr);

  TempDirContent content{{"scenes/Quiet.json", R"({"objects": [{"name": "Nothing"}]})"}};
  game.world().scenes().set_content_root(content.root());
  game.load("Quiet");
  ASSERT_TRUE(AudioManager::Instanced) << "the board survives the scene change";
  AudioManager::play(&AudioManager::picked_);
  AudioManager::play(&AudioManager::picked_);
  EXPECT_EQ(AudioManager::Instanced->picked_->play_count(), 2);
}

TEST(SoundBoard, WithNoBoardAliveEverySoundIsSkipped) {
  World world;
  EXPECT_FALSE(AudioManager::Instanced);
  GameObject& source = world.create_object("errormsg");
  auto& errormsg = source.add_component<AudioSource>();
  AudioManager::play(&AudioManager::errormsg);
  EXPECT_EQ(errormsg.play_count(), 0) << "a source is reached only through a live board";
}

TEST(SoundBoard, ASecondBoardGoesBeforeItPlaysAndTheFirstStaysTheInstance) {
  GameWorld game;
  auto board = game.world().scenes().loader().load_template("SoundBoard");
  ASSERT_TRUE(board) << board.error();
  const ObjectRef first = game.world().instantiate(board.value());
  const ObjectRef second = game.world().instantiate(board.value());
  ASSERT_TRUE(AudioManager::Instanced);
  EXPECT_EQ(AudioManager::Instanced->object(), first);
  EXPECT_TRUE(AudioManager::Instanced->bgSound->is_playing());

  EXPECT_FALSE(second->active_self());
  EXPECT_EQ(second->get_component<AudioManager>()->bgSound->play_count(), 0);
  game.run(0.1);
  EXPECT_FALSE(second) << "gone at the end of the frame";
  EXPECT_EQ(AudioManager::Instanced->object(), first);
}

/// Every object of the kept scene and of the loaded ones, children included.
std::vector<GameObject*> every_object(World& world) {
  std::vector<SceneId> scenes{kPersistentScene};
  for (const SceneInfo& loaded : world.scenes().loaded()) scenes.push_back(loaded.id);
  std::vector<GameObject*> found;
  for (const SceneId scene : scenes)
    for (const ObjectRef& root : world.roots(scene)) {
      found.push_back(root.get());
      for (std::size_t i = found.size() - 1; i < found.size(); ++i)
        for (const ObjectRef& child : found[i]->children()) found.push_back(child.get());
    }
  return found;
}
std::vector<AudioManager*> boards(World& world) {
  std::vector<AudioManager*> found;
  for (GameObject* o : every_object(world))
    if (auto* board = o->get_component<AudioManager>()) found.push_back(board);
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
  Ref<AudioManager> first;
  const Mode loads[] = {Mode::grocery, Mode::grocery,     Mode::electronics,
                        Mode::grocery, Mode::electronics, Mode::electronics};
  for (const Mode mode : loads) {
    const std::string scene(profile_of(mode).gameplay_scene);
    SCOPED_TRACE(scene);
    // Through the scene manager in the background, as the loading screens load.
    auto loading = world.scenes().load_async(scene);
    for (int frame = 0; frame < 10 && !loading->isDone; ++frame) world.tick(1.0 / 60.0);
    ASSERT_TRUE(loading->isDone && !loading->failed);

    // The scene's own board is still there until the frame ends: off, and silent.
    for (AudioManager* board : boards(world)) {
      if (board == AudioManager::Instanced.get()) continue;
      EXPECT_FALSE(board->game_object().active_in_hierarchy());
      EXPECT_FALSE(heard_anything(board->game_object()));
    }

    game.run(0.5);
    if (!first) first = AudioManager::Instanced;
    ASSERT_TRUE(AudioManager::Instanced);
    EXPECT_EQ(AudioManager::Instanced, first) << "the board of the first load serves the run";
    EXPECT_EQ(boards(world).size(), 1u);
    EXPECT_EQ(background_loops_playing(world), 1);
    EXPECT_EQ(first->bgSound->play_count(), 1) << "the loop plays on without a restart";
  }
  AudioManager::play(&AudioManager::picked_);
  EXPECT_EQ(first->picked_->play_count(), 1);
}

}  // namespace
}  // namespace sk::test
