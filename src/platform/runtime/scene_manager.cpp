#include "platform/runtime/scene_manager.h"

#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

SceneManager::SceneManager(World& world)
    : world_(world),
      loader_(std::make_unique<SceneLoader>(world, "content")),
      // The scene a world starts with, for objects made before any load.
      loaded_{SceneInfo{kFirstLoadedScene, "Untitled"}} {}

SceneManager::~SceneManager() = default;

void SceneManager::set_content_root(std::filesystem::path root) {
  loader_ = std::make_unique<SceneLoader>(world_, std::move(root));
}

Result<SceneInfo> SceneManager::load(std::string_view name) {
  const SceneId id = world_.new_scene_id();
  // Build first, in the template scene where nothing runs, so a bad file replaces nothing.
  const auto file = loader_->scene_path(name);
  const SceneId previous_active = world_.active_scene();
  world_.set_active_scene(id);
  auto built = loader_->stage_file(file);
  if (!built) {
    world_.set_active_scene(previous_active);
    Log::error(built.error());
    // Scenes are loaded by the names the game ships them under.
    world_.report_content_fault(built.error());
    return Error{built.error()};
  }
  for (const SceneInfo& old : loaded_) world_.unload_scene(old.id);
  loaded_.clear();
  loaded_.push_back(SceneInfo{id, std::string(name)});
  for (const ObjectRef& root : built.value()) world_.move_to_scene(*root, id);
  for (const ObjectRef& root : built.value())
    if (GameObject* o = root.get()) world_.activate_tree(*o);
  return loaded_.back();
}

std::shared_ptr<const AsyncLoad> SceneManager::load_async(std::string_view name) {
  auto progress = std::make_shared<AsyncLoad>();
  pending_.push_back(Pending{std::string(name), progress, world_.frame_count()});
  return progress;
}

void SceneManager::complete_pending_load() {
  if (pending_.empty()) return;
  Pending& next = pending_.front();
  // At least one whole frame passes before the scene changes, as with a real loader.
  if (world_.frame_count() <= next.requested_frame) {
    next.progress->progress = 0.5f;
    return;
  }
  Pending done = std::move(next);
  pending_.erase(pending_.begin());
  auto result = load(done.name);
  done.progress->failed = !result.ok();
  done.progress->progress = 1.0f;
  done.progress->is_done = true;
}

SceneInfo SceneManager::scene_at(std::size_t index) const {
  return index < loaded_.size() ? loaded_[index] : SceneInfo{};
}

SceneInfo SceneManager::active() const {
  for (const SceneInfo& s : loaded_)
    if (s.id == world_.active_scene()) return s;
  return {};
}

}  // namespace sk
