/*
 * Reads the running scene's HUD and formats it as "name: value" lines, with the mode choosing at
 * run time which template instance does the reading. With no manager or no HUD it returns one line
 * saying so, and the caller prints that as it would the report.
 */
#include "app/headless/hud_report.h"

#include <cmath>

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "core/hud.h"
#include "core/money.h"
#include "core/wallet.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {
template <Mode M>
std::string report() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return "no gameplay manager in the scene\n";
  const HudT<M>* hud = m->game_object().template get_component<HudT<M>>();
  if (hud == nullptr) return "no HUD in the scene\n";
  // An unset text reference prints as "-", so the report keeps the same lines.
  auto text = [](const Ref<Text>& t) { return t ? t->text : std::string("-"); };
  // The fill is a fraction, printed in tenths: 0.34 becomes lround(3.4) = 3, so "3/10". No bar
  // counts as 0.
  const float fill = hud->level_bar ? hud->level_bar->fill_amount() : 0.0f;
  // The wallet's exact figure, as the HUD shows it.
  return fmt::format("mode: {}\ncash: {}\nenergy: {}\nlevel: {}\nprogress: {}/10\nobjective: {}\n",
                     M == Mode::grocery ? "grocery" : "electronics",
                     format_cents(Wallet(m->world(), M).cash()), text(hud->energy_text),
                     text(hud->level_text), std::lround(fill * 10.0f),
                     text(m->guide.objective_text));
}
}  // namespace

std::string hud_report(Mode mode) {
  return mode == Mode::grocery ? report<Mode::grocery>() : report<Mode::electronics>();
}

}  // namespace sk
