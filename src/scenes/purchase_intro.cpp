/*
 * Plays the introduction to the electronics shop, from the opening cut-scene through walking,
 * driving, a dialogue and the purchases to the closing and the loading screen. Timed stretches are
 * routines of this component, while button methods switch objects on and off and may stop those
 * routines. Purchases go through pay, which lowers intro_cash and refreshes its text. Only closing
 * stores the flag that lets the main menu go straight to the shop.
 */
#include "scenes/purchase_intro.h"

#include <fmt/format.h>

#include "core/highlight.h"
#include "core/mode.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "monetisation/ad_manager.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

void PurchaseIntro::awake() {
  instance = Ref<PurchaseIntro>(this);
}

void PurchaseIntro::on_enable() {
  // Runs on every enable, so switching the object off and on starts the opening from its
  // beginning.
  start_routine(opening(), "StartCutscene");
  show_cash();
}

// The skip button appears after the first wait. The play view opens once both waits have passed,
// unless skip_opening has already opened it and stopped this routine.
Routine PurchaseIntro::opening() {
  show(start_intro, true);
  co_await wait_seconds(kSkipOfferedAfter);
  if (Button* skip = skip_button.get()) skip->game_object().set_active(true);
  co_await wait_seconds(kOpeningRest);
  open_play();
}

void PurchaseIntro::open_play() {
  show(start_intro, false);
  show(start_playing, true);
  show(progress_bar, true);
}

void PurchaseIntro::skip_opening() {
  open_play();
  // Without this the opening would reach its own open_play later and show the play panel and
  // progress bar again, whatever had been hidden since. It stops every routine of this component,
  // not just the opening.
  stop_all_routines();
}

void PurchaseIntro::enter_car() {
  // A kinematic body ignores forces, so the car has to be switched to non-kinematic before it can
  // be driven. exit_car turns that back, and the parked car then stays where it was left.
  if (GameObject* car = car_object.get())
    if (auto* body = car->get_component<Rigidbody>()) body->set_kinematic(false);
  show(walking_player, false);
  show(walking_player_controls, false);
  show(car_player, true);
  show(car_controls, true);
}

void PurchaseIntro::exit_car() {
  // The walker is moved while still hidden, so it does not appear for a moment at the place where
  // it entered the car. If either the walker or the spot is missing, it keeps its old position.
  GameObject* walker = walking_player.get();
  if (GameObject* spot = player_start.get(); walker != nullptr && spot != nullptr)
    walker->set_position_and_rotation(spot->position(), spot->rotation());
  if (GameObject* car = car_object.get())
    if (auto* body = car->get_component<Rigidbody>()) body->set_kinematic(true);
  show(walking_player, true);
  show(walking_player_controls, true);
  show(car_player, false);
  show(car_controls, false);
  show(checkpoint_marker, true);
}

void PurchaseIntro::talk() {
  // The walking controls stay off through the whole dialogue and the offer after it; buy_shop
  // gives them back.
  show(walking_player_controls, false);
  show(talk_panel, true);
  start_routine(dialogue(), "talking");
}

Routine PurchaseIntro::dialogue() {
  // Until the first line the panel shows the text it was given.
  for (const DialogueLine& line : kDialogue) {
    // Each wait counts from the previous line, not from the start of the talk: waits of 2 and 3
    // seconds would show the second line after 5.
    co_await wait_seconds(line.wait);
    if (Text* text = talk_text.get()) text->text = line.text;
  }
  co_await wait_seconds(kOfferAfterDialogue);
  // The offer is shown before the talk panel goes, with no wait between the two.
  show(buy_shop_panel, true);
  show(talk_panel, false);
}

void PurchaseIntro::buy_shop() {
  show(checkpoint_marker, true);
  show(walking_player_controls, true);
  show(talk_panel, false);
  show(previous_objective, false);
  show(buy_shop_panel, false);
  show(next_objective, true);
  SoundBoard::play(&SoundBoard::cash_payment_sound);  // a purchase, not a mistake
  pay(kShopPrice);
}

void PurchaseIntro::buy_shelf(int shelf_number) {
  // Frame and body are separate materials, and both take the texture at the same index, so their
  // texture lists must be in the same finish order.
  buy_furniture("shelf", shelf_number, kShelfPrices, shelf_object, 1, buy_shelf_panel,
                {{shelf_frame, shelf_frame_textures}, {shelf_body, shelf_body_textures}});
}

void PurchaseIntro::buy_cash_counter(int counter_number) {
  buy_furniture("cash counter", counter_number, kCashCounterPrices, counter_object, 2,
                buy_counter_panel, {{counter_body, counter_body_textures}});
}

void PurchaseIntro::buy_laptop_table(int table_number) {
  // No checkpoint follows from here: the scene's chain leads on to the end.
  buy_furniture("laptop table", table_number, kLaptopTablePrices, laptop_table_object, -1,
                buy_laptop_panel, {{laptop_table_body, laptop_table_body_textures}});
}

// Shared path of the furniture purchases. The finish is one index into both the prices and every
// texture list: finish 2 charges prices[2] and applies textures[2], while 3 is logged and changes
// nothing. Past that check the purchase goes through, and a missing material or texture is only
// logged.
void PurchaseIntro::buy_furniture(const char* piece, int finish, const std::array<int, 3>& prices,
                                  const ObjectRef& object, int checkpoint, const ObjectRef& panel,
                                  std::initializer_list<Finish> finishes) {
  // Only three finishes exist; a button passing anything else is a scene fault, and buying
  // nothing keeps the panel open for a proper choice.
  if (finish < 0 || finish >= static_cast<int>(prices.size())) {
    Log::error(fmt::format("{}: the {} has no finish {}", kTypeName, piece, finish));
    return;
  }
  const auto index = static_cast<std::size_t>(finish);
  show(object, true);
  // The sign is tested first because -1 cast to an unsigned size would become a huge number. A
  // negative index means no checkpoint, and one past the end of the list is skipped without a log
  // entry.
  if (checkpoint >= 0 && static_cast<std::size_t>(checkpoint) < checkpoints.size())
    show(checkpoints[static_cast<std::size_t>(checkpoint)], true);
  show(checkpoint_marker, true);
  show(panel, false);
  show(walking_player_controls, true);
  for (const Finish& f : finishes) {
    Material* material = f.material.get();
    if (material == nullptr || index >= f.textures.size()) {
      Log::error(fmt::format("{}: the {} has no material '{}' with a texture for finish {}",
                             kTypeName, piece, f.material.name, finish));
      // Skips just this material; the remaining ones still take the finish and the price is still
      // paid.
      continue;
    }
    // Shared: every object drawn with this material takes the finish.
    material->set_main_texture(f.textures[index]);
  }
  SoundBoard::play(&SoundBoard::cash_payment_sound);  // a purchase, not a mistake
  pay(prices[index]);
}

void PurchaseIntro::pay(int amount) {
  // Nothing in the intro checks the balance; every choice leaves at least 10.
  intro_cash -= amount;
  show_cash();
}

void PurchaseIntro::show_cash() {
  if (Text* text = dollars_text.get()) text->text = fmt::format("{}", intro_cash);
}

void PurchaseIntro::skip_intro() {
  // The advert depends on the switch, but the closing starts either way.
  if (AdManager::extra_ads_enabled) AdManager::show_interstitial();
  start_routine(closing(), "EndCutscene");
}

Routine PurchaseIntro::closing() {
  show(progress_bar, false);
  show(end_cut_scene, true);
  show(start_playing, false);
  co_await wait_seconds(kClosingSeconds);
  // The default definition holds the screen for at least five seconds and has no advertising step.
  // The call only starts the routine, so the flag below is stored while the shop is still to be
  // loaded.
  start_loading_screen(*this, std::string(kElectronicsProfile.gameplay_scene),
                       default_loading_screen(loading_screen, loading_slider));
  // Only a finished intro counts: leaving earlier plays it all again next time.
  world().store().set_int(keys_for(Mode::electronics).intro_seen, 1);
}

void PurchaseIntro::go_home() {
  // The cut-scenes and the dialogue stop where they stand.
  stop_all_routines();
  start_loading_screen(*this, kMainMenuScene,
                       default_loading_screen(loading_screen, loading_slider));
}

void PurchaseIntro::visit(FieldVisitor& v) {
  v("walking_player", walking_player);
  v("walking_player_controls", walking_player_controls);
  v("car_player", car_player);
  v("car_controls", car_controls);
  v("player_start", player_start);
  v("car_object", car_object);
  v("checkpoint_marker", checkpoint_marker);
  v("talk_text", talk_text);
  v("buy_shop_panel", buy_shop_panel);
  v("talk_panel", talk_panel);
  v("next_objective", next_objective);
  v("previous_objective", previous_objective);
  v("door_animation", door_animation);
  v("buy_shelf_panel", buy_shelf_panel);
  v("buy_counter_panel", buy_counter_panel);
  v("buy_laptop_panel", buy_laptop_panel);
  v("shelf_object", shelf_object);
  v("counter_object", counter_object);
  v("laptop_table_object", laptop_table_object);
  v("checkpoints", checkpoints);
  v("start_intro", start_intro);
  v("end_cut_scene", end_cut_scene);
  v("start_playing", start_playing);
  v("shelf_frame", shelf_frame);
  v("shelf_body", shelf_body);
  v("counter_body", counter_body);
  v("laptop_table_body", laptop_table_body);
  v("shelf_frame_textures", shelf_frame_textures);
  v("shelf_body_textures", shelf_body_textures);
  v("counter_body_textures", counter_body_textures);
  v("laptop_table_body_textures", laptop_table_body_textures);
  v("dollars_text", dollars_text);
  v("progress_bar", progress_bar);
  v("intro_cash", intro_cash);
  v("loading_screen", loading_screen);
  v("loading_slider", loading_slider);
  v("skip_button", skip_button);
  v.method("enter_car", [this] { enter_car(); });
  v.method("exit_car", [this] { exit_car(); });
  v.method("talk", [this] { talk(); });
  v.method("buy_shop", [this] { buy_shop(); });
  // The number passed with the call is the finish, 0 to 2, and buy_furniture checks its range.
  v.method_with<int>("buy_shelf", [this](int n) { buy_shelf(n); });
  v.method_with<int>("buy_cash_counter", [this](int n) { buy_cash_counter(n); });
  v.method_with<int>("buy_laptop_table", [this](int n) { buy_laptop_table(n); });
  v.method("skip_opening", [this] { skip_opening(); });
  v.method("skip_intro", [this] { skip_intro(); });
  v.method("go_home", [this] { go_home(); });
}

}  // namespace sk
