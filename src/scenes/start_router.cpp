#include "scenes/start_router.h"

#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

void StartScene::on_enable() {
  const bool intro_seen = world().store().get_int(keys_for(Mode::electronics).StartScene) != 0;
  start_loading_screen(*this, intro_seen ? kMenuManagerScene : kPurchaseScene,
                       default_loading_screen(LoadingScreen, loadingslider));
}

void StartScene::visit(FieldVisitor& v) {
  v("LoadingScreen", LoadingScreen);
  v("loadingslider", loadingslider);
}

}  // namespace sk
