#include "scenes/purchase_point.h"

#include "interaction/highlight.h"
#include "platform/runtime/world.h"
#include "scenes/scene_purchase_handler.h"

namespace sk {
namespace {
/// A purchase panel opens over the walker, whose controls hide meanwhile.
void offer(const ScenePurchase_Handler& intro, const ObjectRef& panel) {
  show(panel, true);
  show(intro.fpsplayer_controlles, false);
}
}  // namespace

void PurchasePoint::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(kPlayerTag)) return;
  show(NextPoint, true);
  if (act()) game_object().set_active(false);
}

bool PurchasePoint::act() {
  ScenePurchase_Handler* intro = ScenePurchase_Handler::Instanced.get();
  const bool any = GetIncar || GetOutcar || Talk || DoorOpen || Shlefbuy || CashCounterBuy ||
                   LaptoptabelBuy || EndCutscene;
  if (!any || intro == nullptr) return any;
  if (GetIncar) {
    intro->EnterCar();
  } else if (GetOutcar) {
    intro->Exitcar();
  } else if (Talk) {
    intro->talk();
  } else if (DoorOpen) {
    if (Animator* door = intro->dooropen.get()) door->play(ScenePurchase_Handler::kDoorState);
    show(intro->ParticlesObj, true);
  } else if (Shlefbuy) {
    offer(*intro, intro->BuyShlef_Panel);
  } else if (CashCounterBuy) {
    offer(*intro, intro->BuycashCounter_Panel);
  } else if (LaptoptabelBuy) {
    offer(*intro, intro->BuyLaptop_Panel);
  } else {
    intro->EndCutsceneS_();
  }
  return true;
}

void PurchasePoint::visit(FieldVisitor& v) {
  v("GetIncar", GetIncar);
  v("GetOutcar", GetOutcar);
  v("Talk", Talk);
  v("DoorOpen", DoorOpen);
  v("Shlefbuy", Shlefbuy);
  v("CashCounterBuy", CashCounterBuy);
  v("LaptoptabelBuy", LaptoptabelBuy);
  v("EndCutscene", EndCutscene);
  v("NextPoint", NextPoint);
}

}  // namespace sk
