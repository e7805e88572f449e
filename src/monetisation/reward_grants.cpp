#include "monetisation/reward_grants.h"

#include <string>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

float add_to(World& world, const std::string& key, float amount) {
  Store& store = world.store();
  const float total = store.get_float(key) + amount;
  store.set_float(key, total);
  return total;
}

template <Mode M>
void show(Ref<Text> GameplayManager<M>::*text, const std::string& shown) {
  // The handler may be paid with no gameplay scene of that mode running: the store is enough.
  if (GameplayManager<M>* manager = GameplayManager<M>::instance.get())
    if (Text* label = (manager->*text).get()) label->text = shown;
}

void show_in(Mode mode, bool cash, const std::string& shown) {
  if (mode == Mode::grocery)
    show<Mode::grocery>(cash ? &GameplayManager<Mode::grocery>::cash_text
                             : &GameplayManager<Mode::grocery>::energy_text,
                        shown);
  else
    show<Mode::electronics>(cash ? &GameplayManager<Mode::electronics>::cash_text
                                 : &GameplayManager<Mode::electronics>::energy_text,
                            shown);
}

}  // namespace

void grant_cash(World& world, Mode mode, float amount) {
  const float total = add_to(world, keys_for(mode).cash, amount);
  show_in(mode, true, format_cash(total));
}

void grant_energy(World& world, Mode mode, float amount) {
  const float total = add_to(world, keys_for(mode).energy, amount);
  show_in(mode, false, format_plain(total));
}

}  // namespace sk
