#pragma once
// A small shop for the save-game tests: a scene with a saving manager, saved scene objects and
// an unsaved shelf, and a crate template whose copies are made during play, the way delivered
// boxes are.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/content_dir.h"
#include "common/temp_dir.h"
#include "platform/runtime/world.h"
#include "platform/savegame/restore_listener.h"
#include "platform/savegame/save_game_manager.h"

namespace sk::test {

/// A box of stock: fills itself with `left` + 1 items when it starts, like a delivery box.
class Crate : public Component, public RestoreListener {
 public:
  static constexpr const char* kTypeName = "Crate";
  std::string product = "Apple";
  int left = 1;
  bool open = false;
  ObjectRef partner;
  Ref<Crate> stacked_on;
  ObjectRef slot;                // the template's own child: never saved
  std::vector<ObjectRef> items;  // made at fill: never saved

  int left_at_awake = -100;
  bool restored_at_awake = false;
  bool started = false;
  int restored_calls = 0;
  bool started_before_restored_call = false;

  void awake() override;
  void start() override;
  void on_restored() override;
  void visit(FieldVisitor& v) override;
};

/// The till on the counter: a scene object with a few fields.
class Till : public Component {
 public:
  static constexpr const char* kTypeName = "Till";
  float cash = 0.0f;
  int served = 0;
  ObjectRef last_crate;
  std::vector<Ref<Crate>> queue;
  ObjectRef shelf;  // an unsaved scene object: never saved

  float cash_at_awake = -1.0f;
  float cash_at_start = -1.0f;

  void awake() override { cash_at_awake = cash; }
  void start() override { cash_at_start = cash; }
  void visit(FieldVisitor& v) override;
};

/// One field of every kind a component can declare.
class Ledger : public Component {
 public:
  static constexpr const char* kTypeName = "Ledger";
  bool flag = false;
  int number = 0;
  float amount = 0.0f;
  float limit = 0.0f;
  std::string words;
  glm::vec2 offset{0.0f};
  glm::vec3 place{0.0f};
  Color tint;
  ObjectRef target;
  Ref<Till> till;
  Prefab sack;
  std::vector<PersistentCall> calls;
  AnimationCurve curve;
  std::vector<int> counts;
  std::vector<std::vector<int>> stacks;
  std::vector<std::string> names;
  void visit(FieldVisitor& v) override;
};

class Shop : public ::testing::Test {
 protected:
  Shop();

  /// A new run of the game: a fresh world over the same content and save folder.
  void new_run();
  World& world() { return *world_; }

  /// Loads `scene` and plays its first frame, when the save game restores it.
  SceneInfo open(const std::string& scene = "Shop");
  SaveGameManager& manager();
  Result<SnapshotReport> save();

  /// A crate delivered during play.
  GameObject& deliver(glm::vec3 at, const std::string& product, int left);
  /// The crates of the loaded scene, in the order of the scene's objects.
  std::vector<GameObject*> crates();
  GameObject& find(const std::string& path);

  /// The snapshot name of `scene`, and how messages name that snapshot.
  static std::string snapshot_name(const std::string& scene = "Shop");
  std::string snapshot_origin(const std::string& scene = "Shop") const;
  std::filesystem::path database_file() const;
  /// The body kept under `name` in the save folder's database, read through a connection of
  /// its own as another run would; nothing when there is none.
  std::optional<std::string> read_snapshot(const std::string& name) const;
  /// Puts `body` under `name`, as a save would.
  void write_snapshot(const std::string& name, const std::string& body) const;

  TempDirContent content;
  TempDir saves;

 private:
  std::unique_ptr<World> world_;
};

}  // namespace sk::test
