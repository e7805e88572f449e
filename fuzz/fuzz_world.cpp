#include "fuzz_world.h"

#include "fuzz_content.h"
#include "game/game_components.h"
#include "platform/services/ad_network.h"
#include "platform/services/log.h"
#include "platform/services/push_messaging.h"
#include "platform/services/remote_config.h"

namespace sk::fuzz {

FuzzWorld::FuzzWorld() {
  // A fuzzer keeps its world in a static, destroyed as the process exits, and the world's
  // components reach the process-wide outside services as they go: made first, the services
  // are destroyed after the world.
  remote_config();
  ad_network();
  push_messaging();
}

World& FuzzWorld::next() {
  if (world_ && ++inputs_ <= kInputsPerWorld) return *world_;
  Log::set_echo(false);
  // The old world goes before the store it points to is overwritten.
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
