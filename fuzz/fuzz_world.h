#pragma once
// One world with the game's components over the fuzzers' content folder, kept for many inputs
// (making one per input would be too slow) and made afresh every so often so that what the
// inputs leave behind does not pile up.
#include <memory>

#include "platform/runtime/world.h"
#include "platform/store/memory_store.h"

namespace sk::fuzz {

class FuzzWorld {
 public:
  FuzzWorld();
  /// The world for the next input.
  World& next();
  /// Whether the last `next` made a new world (with no scene loaded yet).
  bool is_new() const { return inputs_ == 1; }

 private:
  static constexpr int kInputsPerWorld = 200;
  MemoryStore store_;
  std::unique_ptr<World> world_;
  int inputs_ = 0;
};

}  // namespace sk::fuzz
