#include "fuzz_world.h"

#include "fuzz_content.h"
#include "game/game_components.h"
#include "platform/services/log.h"

namespace sk::fuzz {

World& FuzzWorld::next() {
  if (world_ && ++inputs_ <= kInputsPerWorld) return *world_;
  Log::set_echo(false);
  world_.reset();
  store_ = MemoryStore();
  world_ = std::make_unique<World>();
  world_->set_store(&store_);
  register_game_components(world_->registry());
  world_->scenes().set_content_root(content_root());
  inputs_ = 1;
  return *world_;
}

}  // namespace sk::fuzz
