#include "app/headless/hud_report.h"

#include <cmath>

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {
template <Mode M>
std::string report() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return "no gameplay manager in the scene\n";
  auto text = [](const Ref<Text>& t) { return t ? t->text : std::string("-"); };
  const float fill = m->level_bar ? m->level_bar->fill_amount() : 0.0f;
  return fmt::format("mode: {}\ncash: {}\nenergy: {}\nlevel: {}\nprogress: {}/10\nobjective: {}\n",
                     M == Mode::grocery ? "grocery" : "electronics", text(m->cash_text),
                     text(m->energy_text), text(m->level_text), std::lround(fill * 10.0f),
                     text(m->guide.objective_text));
}
}  // namespace

std::string hud_report(Mode mode) {
  return mode == Mode::grocery ? report<Mode::grocery>() : report<Mode::electronics>();
}

}  // namespace sk
