#pragma once
// The world's input: one InputSystem that front ends and tests feed, updated first in every
// frame so touches and keys reach the game before anything else runs.
#include "platform/input/input_system.h"
#include "platform/runtime/world.h"

namespace sk {

class InputFrameHook final : public FrameHook {
 public:
  InputFrameHook(World& world, InputSystem& input);
  ~InputFrameHook() override;
  int order() const override { return 0; }
  void before_update(World& world, double dt) override;

 private:
  World& world_;
  InputSystem& input_;
};

/// The world's input system, made and hooked into its frame on first use. Components that only
/// read input may also ask `world.service<InputSystem>()`, which is null until this has run.
InputSystem& input_of(World& world);

}  // namespace sk
