#include "scenes/sound_board.h"

#include <gtest/gtest.h>

#include "common/content_dir.h"
#include "common/game/game_world.h"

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

TEST(SoundBoard, TheLastBoardCreatedIsTheInstance) {
  World world;
  auto& first = world.create_object("A").add_component<AudioManager>();
  auto& second = world.create_object("B").add_component<AudioManager>();
  EXPECT_NE(AudioManager::Instanced.get(), &first);
  EXPECT_EQ(AudioManager::Instanced.get(), &second);
}

}  // namespace
}  // namespace sk::test
