// Save, quit and reload changes nothing a player can see: the store and every saved object of
// the shop hash the same when the pause button saved them and when the next start put them back.
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "game/game_session.h"
#include "platform/controls/touch_router.h"
#include "platform/replay/state_hash.h"
#include "platform/runtime/ui/button.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk::test {
namespace {

GameObject* find_button(World& world, const GameObject& object, std::string_view name) {
  if (object.name() == name && object.get_component<Button>() != nullptr)
    return const_cast<GameObject*>(&object);
  for (const ObjectRef& child : object.children())
    if (GameObject* found = find_button(world, *child, name)) return found;
  return nullptr;
}

// The saved state just after the scene's snapshot came back, before anything of it ran.
class HashAfterRestore final : public FrameHook {
 public:
  int order() const override { return 6; }  // right after the save game's restore
  void before_update(World& world, double /*dt*/) override {
    if (!hash) hash = hash_saved_state(world);
  }
  std::optional<std::uint64_t> hash;
};

TEST(SaveAndReload, TheStoredStateHashesTheSameBeforeAndAfter) {
  Log::set_echo(false);
  TempDir data;
  {
    // A shop past its guide, so the pause button saves.
    StoreOpening opening = SqliteStore::open(data / kStoreFileName);
    opening.store->set_int("guideplayer", 1);
    opening.store->set_float("Totalcash", 40.0f);
    opening.store->set_int("levelno", 3);
  }
  const SessionOptions options{data.path().string(), std::nullopt, 3};
  std::uint64_t saved = 0;
  {
    GameSession session(options);
    World& world = session.world();
    ASSERT_TRUE(session.open_gameplay(Mode::grocery));
    for (int i = 0; i < 600; ++i) world.tick(1.0 / 60.0);  // customers come in
    GameObject* pause = nullptr;
    for (const ObjectRef& root : world.roots(world.active_scene()))
      if (!pause) pause = find_button(world, *root, "Pause");
    ASSERT_NE(pause, nullptr);
    TouchRouter& router = touch_router_of(world);
    const glm::vec2 at = router.rect_of(*pause).centre();
    router.began(1, at);
    router.ended(1, at);
    saved = hash_saved_state(world);
  }
  ASSERT_TRUE(std::filesystem::exists(data / "saves" / SnapshotDatabase::kFileName))
      << "the pause button saved nothing";
  GameSession session(options);
  HashAfterRestore after;
  session.world().add_hook(&after);
  ASSERT_TRUE(session.open_gameplay(Mode::grocery));
  session.world().tick(1.0 / 60.0);
  session.world().remove_hook(&after);
  ASSERT_TRUE(after.hash.has_value());
  EXPECT_EQ(*after.hash, saved);
}

}  // namespace
}  // namespace sk::test
