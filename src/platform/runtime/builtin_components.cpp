/*
 * Fills a registry with one entry per runtime component class, so that a scene or template file's
 * type name can be looked up to find how to make it.
 */
#include "platform/runtime/builtin_components.h"

#include "platform/runtime/audio_source.h"
#include "platform/runtime/component_type.h"
#include "platform/runtime/mesh_renderer.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/press_delay.h"
#include "platform/runtime/ui/rect_transform.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"
#include "platform/runtime/ui/top_layer.h"

namespace sk {

void register_builtin_components(ComponentRegistry& registry) {
  // Each entry is keyed by the class's kTypeName and points at its one static description, so
  // repeating a call changes nothing, but two classes sharing a name would leave only the later
  // one findable.
  registry.add<Text>();
  registry.add<WorldLabel>();
  registry.add<Image>();
  registry.add<Button>();
  registry.add<Slider>();
  registry.add<RectTransform>();
  registry.add<LayoutGroup>();
  registry.add<PressDelay>();
  registry.add<TopLayer>();
  registry.add<AudioSource>();
  registry.add<MeshRenderer>();
}

}  // namespace sk
