/*
 * Builds the shop that the save-game tests play in. Shop puts scenes and templates as JSON in a
 * temporary folder, and new_run() replaces the world while that folder and the save folder stay,
 * which is how a test restarts the game. The components' visit() methods bind field names to
 * members for loading scenes as well as for saving; members that are not visited, such as
 * left_at_awake, record what happened in this run. Call open() before the helpers that look into
 * the loaded scene.
 */
#include "shop_fixture.h"

#include <stdexcept>

#include "platform/runtime/save_file.h"
#include "platform/savegame/save_game.h"
#include "platform/savegame/saveable_object.h"
#include "platform/savegame/savegame_components.h"
#include "platform/savegame/snapshot_database.h"

namespace sk::test {

void Crate::awake() {
  left_at_awake = left;
  restored_at_awake = was_restored(object());
}

void Crate::start() {
  started = true;
  // Fills itself from its contents, restored or from the template.
  for (int k = 0; k <= left; ++k) {
    GameObject& item = world().create_object("Item");
    item.set_parent(object(), false);
    items.push_back(item.ref());
  }
}

void Crate::on_restored() {
  ++restored_calls;
  started_before_restored_call = started;
}

void Crate::visit(FieldVisitor& v) {
  v("product", product);
  v("left", left);
  v("open", open);
  v("partner", partner);
  v("stacked_on", stacked_on);
  // slot and items are offered here like the rest, but the objects they point at have no
  // SaveableObject, so a snapshot leaves them out.
  v("slot", slot);
  v("items", items);
}

void Till::visit(FieldVisitor& v) {
  v("cash", cash);
  v("served", served);
  v("last_crate", last_crate);
  v("queue", queue);
  v("shelf", shelf);
  v.method_with<int>("Serve", [this](int n) { served += n; });
}

void Ledger::visit(FieldVisitor& v) {
  v("flag", flag);
  v("number", number);
  v("amount", amount);
  v("limit", limit);
  v("words", words);
  v("offset", offset);
  v("place", place);
  v("tint", tint);
  v("target", target);
  v("till", till);
  v("sack", sack);
  v("calls", calls);
  v("curve", curve);
  v("counts", counts);
  v("stacks", stacks);
  v("names", names);
}

namespace {
// Counter, Backroom and Sign have save ids while Shelf does not, which makes three saved scene
// objects. Backroom starts inactive and its Till has no fields, so that till keeps its defaults
// until it is restored or changed.
constexpr const char* kShopScene = R"({"objects": [
  {"name": "Saving", "components": [{"type": "SaveGameManager"}]},
  {"name": "Shelf", "position": [5, 0, 0]},
  {"name": "Counter", "position": [1, 0, 0], "components": [
    {"type": "SaveableObject", "fields": {"id": "counter"}},
    {"type": "Till", "fields": {"cash": 10, "served": 1, "shelf": "Shelf"}},
    {"type": "Ledger", "fields": {"words": "scene"}}]},
  {"name": "Backroom", "active": false, "components": [
    {"type": "SaveableObject", "fields": {"id": "backroom"}}, {"type": "Till"}]},
  {"name": "Sign", "components": [{"type": "SaveableObject", "fields": {"id": "sign"}}]}]})";

// The same shop while the guide runs: its saving manager is off.
constexpr const char* kGuideScene = R"({"objects": [
  {"name": "Saving", "active": false, "components": [{"type": "SaveGameManager"}]}]})";

// Has a prefab name to be rebuilt from but no id, since copies of one template need different ids.
// Slot0 belongs to the template, so a restored crate gets a new one along with its copy.
constexpr const char* kCrateTemplate = R"({"objects": [{"name": "Crate", "tag": "canPickUp",
  "position": [0, 1, 0], "components": [
    {"type": "SaveableObject", "fields": {"prefab": "Crate"}},
    {"type": "Crate", "fields": {"slot": "Crate/Slot0"}}],
  "children": [{"name": "Slot0", "position": [0, 0.5, 0]}]}]})";
}  // namespace

Shop::Shop()
    : content({{"scenes/Shop.json", kShopScene},
               {"scenes/GuideShop.json", kGuideScene},
               {"templates/Crate.json", kCrateTemplate},
               {"templates/Sack.json", R"({"objects": [{"name": "Sack"}]})"}}) {
  new_run();
}

void Shop::new_run() {
  // The old world goes before the new one is built, so references to its objects are dead from
  // here on.
  world_.reset();
  world_ = std::make_unique<World>();
  // Scenes name components by type, so the types must be registered before a scene is loaded.
  register_savegame_components(world_->registry());
  world_->registry().add<Crate>();
  world_->registry().add<Till>();
  world_->registry().add<Ledger>();
  world_->scenes().set_content_root(content.root());
  SaveGame::install(*world_, saves.path());
}

SceneInfo Shop::open(const std::string& scene) {
  auto loaded = world_->scenes().load(scene);
  // EXPECT rather than ASSERT, because ASSERT returns without a value, which this function cannot
  // do.
  EXPECT_TRUE(loaded) << loaded.error();
  world_->tick(1.0 / 60.0);
  return world_->scenes().scene_at(0);
}

SaveGameManager& Shop::manager() {
  for (const ObjectRef& root : world_->roots(world_->scenes().scene_at(0).id))
    if (auto* m = root->get_component<SaveGameManager>()) return *m;
  throw std::runtime_error("the scene has no SaveGameManager");
}

Result<SnapshotReport> Shop::save() {
  const SceneInfo scene = world_->scenes().scene_at(0);
  return manager().save(scene, save_file_name_for(scene));
}

GameObject& Shop::deliver(glm::vec3 at, const std::string& product, int left) {
  auto crate = world_->scenes().loader().load_template("Crate");
  EXPECT_TRUE(crate) << crate.error();
  ObjectRef copy = world_->instantiate(crate.value(), at, glm::quat(1, 0, 0, 0));
  Crate& c = *copy->get_component<Crate>();
  c.product = product;
  c.left = left;
  return *copy;
}

std::vector<GameObject*> Shop::crates() {
  std::vector<GameObject*> found;
  // Looks at the scene's root objects, so a crate that has a parent is not listed; inactive ones
  // are.
  for (const ObjectRef& root : world_->roots(world_->scenes().scene_at(0).id))
    if (root->get_component<Crate>() != nullptr) found.push_back(root.get());
  return found;
}

GameObject& Shop::find(const std::string& path) {
  for (const ObjectRef& root : world_->roots(world_->scenes().scene_at(0).id)) {
    const std::size_t slash = path.find('/');
    if (root->name() != path.substr(0, slash)) continue;
    if (slash == std::string::npos) return *root;
    // For Crate/Slot0 this asks the root Crate for Slot0; if it has none, the search goes on with
    // the next root of that name.
    if (ObjectRef child = root->find_child(path.substr(slash + 1))) return *child;
  }
  throw std::runtime_error("the scene has no object at " + path);
}

std::string Shop::snapshot_name(const std::string& scene) {
  return save_file_name_for(SceneInfo{0, scene});
}

std::string Shop::snapshot_origin(const std::string& scene) const {
  return "'" + snapshot_name(scene) + "' in " + database_file().string();
}

std::filesystem::path Shop::database_file() const {
  return saves / "saves.sqlite3";
}

std::optional<std::string> Shop::read_snapshot(const std::string& name) const {
  SnapshotRead read = SnapshotDatabase(saves.path()).read(name);
  // A missing snapshot, a refused name and a failed read all come back as nothing.
  if (read.outcome != SnapshotRead::Outcome::read) return std::nullopt;
  return read.text;
}

void Shop::write_snapshot(const std::string& name, const std::string& body) const {
  auto written = SnapshotDatabase(saves.path()).write(name, body);
  // A failure here ends this helper but not the test that called it.
  ASSERT_TRUE(written) << written.error();
}

}  // namespace sk::test
