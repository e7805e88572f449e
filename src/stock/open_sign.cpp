#include "stock/open_sign.h"

#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"
#include "stock/open_sign_animation.h"

namespace sk {
namespace {
constexpr std::size_t kGuidePointerSign = 3;
constexpr std::size_t kGuidePointerCounter = 4;
constexpr int kObjectiveGoToCounter = 5;
constexpr int kGuideStepAfter = 4;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}

template <Mode M>
void call_customers() {
  if (auto* spawner = CustomerSpawnerT<M>::Instanced.get())
    spawner->OnCustomers();
  else
    Log::error(fmt::format("{}: no {} in the scene", OpenSignT<M>::kTypeName,
                           CustomerSpawnerT<M>::kTypeName));
}
}  // namespace

template <Mode M>
void OpenSignT<M>::show(bool open) {
  set_active(CloseText, !open);
  set_active(OPentxt, open);
  checkvalues = open;
}

template <Mode M>
void OpenSignT<M>::start() {
  auto* manager = GameplayManager<M>::instance.get();
  const bool open = manager != nullptr && manager->Shopopen;
  show(open);
  if (manager != nullptr) manager->Shopopen = open;
}

template <Mode M>
void OpenSignT<M>::IntractWith_() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  const bool guide = store.get_int(k.guideplayer) != 1;
  if (guide) {
    if (manager->guiditeration != kGuideStep) return;
    // The guide opens the shop for its first customer; the shop key is written when the
    // guide's delivery starts.
    show(true);
    play_animation_state(PlayAnimations, kAnimationState);
    manager->Shopopen = true;
    if (manager->Tutorialobj.size() > kGuidePointerCounter) {
      set_active(manager->Tutorialobj[kGuidePointerSign], false);
      set_active(manager->Tutorialobj[kGuidePointerCounter], true);
    }
    manager->UpdateObjective(kObjectiveGoToCounter);
    call_customers<M>();
    manager->guiditeration = kGuideStepAfter;
    AudioManager::play(&AudioManager::CardNumber_Enter);
    return;
  }
  play_animation_state(PlayAnimations, kAnimationState);
  const bool open = !checkvalues;
  show(open);
  manager->Shopopen = open;
  store.set_string(k.shopopen, open ? "true" : "false");
  AudioManager::play(&AudioManager::CardNumber_Enter);
  // Closing calls too: the spawner then finds the shop closed and sends nobody.
  call_customers<M>();
}

template <Mode M>
void OpenSignT<M>::wait_call() {
  IntractWith_();
}

template <Mode M>
void OpenSignT<M>::visit(FieldVisitor& v) {
  v("OPentxt", OPentxt);
  v("CloseText", CloseText);
  v("PlayAnimations", PlayAnimations);
  v("checkvalues", checkvalues);
  v.method("IntractWith_", [this] { IntractWith_(); });
  v.method("wait_call", [this] { wait_call(); });
}

template class OpenSignT<Mode::grocery>;
template class OpenSignT<Mode::electronics>;

}  // namespace sk
