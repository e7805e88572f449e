/*
 * Runs the shop intro from its opening cut-scene to the load of the electronics gameplay scene.
 * The timed stretches (opening, dialogue, closing) are routines that wait and then switch objects;
 * the steps between them are plain methods, registered by name in visit. Talking and buying share
 * the walker's controls: talk hides them and BuyShop gives them back. Furniture purchases go
 * through buy_furniture, and each payment lowers totalcash and redraws the sum.
 */
#include "scenes/scene_purchase_handler.h"

#include <fmt/format.h>

#include "core/mode.h"
#include "core/stored_keys.h"
#include "interaction/highlight.h"
#include "monetisation/ads_manager.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"
#include "scenes/sound_board.h"

namespace sk {

// Published through the static reference so that other code can reach the handler; one that wakes
// later replaces it.
void ScenePurchase_Handler::awake() {
  Instanced = Ref<ScenePurchase_Handler>(this);
}

void ScenePurchase_Handler::on_enable() {
  start_routine(opening(), "StartCutscene");
  // Writes the sum before anything is bought, as otherwise only pay would set the label.
  show_cash();
}

Routine ScenePurchase_Handler::opening() {
  show(StartCutscene_, true);
  co_await wait_seconds(kSkipOfferedAfter);
  if (Button* skip = Skipbutton.get()) skip->game_object().set_active(true);
  // Counted from the moment the button appears: 15 s and then 30 s make an unskipped opening last
  // 45 s.
  co_await wait_seconds(kOpeningRest);
  open_play();
}

void ScenePurchase_Handler::open_play() {
  show(StartCutscene_, false);
  show(PLayAblegame_, true);
  show(Gameprogressbar, true);
}

// Without the stop, opening would wake from its wait later and switch the play objects on a second
// time.
void ScenePurchase_Handler::Skiped() {
  open_play();
  stop_all_routines();
}

// Physics drives the body only while it is not kinematic. A missing car or body skips that step
// alone; the switch from walker to car still happens.
void ScenePurchase_Handler::EnterCar() {
  if (GameObject* car = Carobject.get())
    if (auto* body = car->get_component<Rigidbody>()) body->set_kinematic(false);
  show(fpsplayer, false);
  show(fpsplayer_controlles, false);
  show(Carplayer, true);
  show(Carplayer_controlles, true);
}

// The walker is moved before it is shown, so it appears at the spot and not where it got into the
// car. If either is missing, the move is skipped. Making the body kinematic keeps physics from
// rolling the empty car on.
void ScenePurchase_Handler::Exitcar() {
  GameObject* walker = fpsplayer.get();
  if (GameObject* spot = PlayerPosition.get(); walker != nullptr && spot != nullptr)
    walker->set_position_and_rotation(spot->position(), spot->rotation());
  if (GameObject* car = Carobject.get())
    if (auto* body = car->get_component<Rigidbody>()) body->set_kinematic(true);
  show(fpsplayer, true);
  show(fpsplayer_controlles, true);
  show(Carplayer, false);
  show(Carplayer_controlles, false);
  show(ParticlesObj, true);
}

void ScenePurchase_Handler::talk() {
  show(fpsplayer_controlles, false);
  show(talkingpanel, true);
  start_routine(dialogue(), "talking");
}

// With four lines of 2 s each, the texts appear at 2, 4, 6 and 8 s and the offer opens at 9 s. A
// missing label loses the text but not the timing.
Routine ScenePurchase_Handler::dialogue() {
  // Until the first line the panel shows the text it was given.
  for (const DialogueLine& line : kDialogue) {
    co_await wait_seconds(line.wait);
    if (Text* text = Talking_txt.get()) text->text = line.text;
  }
  co_await wait_seconds(kOfferAfterDialogue);
  show(BuyPanel_Shop, true);
  show(talkingpanel, false);
}

// The shop has one price and no finish, so it pays directly instead of going through
// buy_furniture, and it also moves the objective on.
void ScenePurchase_Handler::BuyShop() {
  show(ParticlesObj, true);
  show(fpsplayer_controlles, true);
  show(talkingpanel, false);
  show(PreObjective, false);
  show(BuyPanel_Shop, false);
  show(NextObjective, true);
  AudioManager::play(&AudioManager::errormsg);
  pay(kShopPrice);
}

// The shelf has two materials that take the same finish: finish 1 sets entry 1 of both texture
// lists and costs 480 once.
void ScenePurchase_Handler::BuyShlef(int shlefnumbers) {
  buy_furniture("shelf", shlefnumbers, kShelfPrices, ShlefObject, 1, BuyShlef_Panel,
                {{shelfbar, shelfbar_textures}, {shelfbarbody, shelfbarbody_textures}});
}

void ScenePurchase_Handler::BuyCashCounter(int counternumber) {
  buy_furniture("cash counter", counternumber, kCashCounterPrices, CashCounterObject, 2,
                BuycashCounter_Panel, {{CashCounterBody, CashCounterBody_textures}});
}

void ScenePurchase_Handler::BuyLaptopTable(int tabelnumber) {
  // No checkpoint follows from here: the scene's chain leads on to the end.
  buy_furniture("laptop table", tabelnumber, kLaptopTablePrices, LaptopTableObject, -1,
                BuyLaptop_Panel, {{LaptopTabelBody, LaptopTabelBody_textures}});
}

// The finish is checked before anything is switched, so a refused call leaves the scene and the
// balance as they were.
void ScenePurchase_Handler::buy_furniture(const char* piece, int finish,
                                          const std::array<int, 3>& prices, const ObjectRef& object,
                                          int checkpoint, const ObjectRef& panel,
                                          std::initializer_list<Finish> finishes) {
  // Only three finishes exist; a button passing anything else is a scene fault, and buying
  // nothing keeps the panel open for a proper choice.
  if (finish < 0 || finish >= static_cast<int>(prices.size())) {
    Log::error(fmt::format("{}: the {} has no finish {}", kTypeName, piece, finish));
    return;
  }
  // Past the check the value is 0 to 2, so the cast cannot wrap a negative into a huge index.
  const auto index = static_cast<std::size_t>(finish);
  show(object, true);
  // The first test keeps -1 away from the cast. An index past the end, such as 2 in a list of two,
  // opens nothing and the purchase goes on.
  if (checkpoint >= 0 && static_cast<std::size_t>(checkpoint) < BuyCheckPoints.size())
    show(BuyCheckPoints[static_cast<std::size_t>(checkpoint)], true);
  show(ParticlesObj, true);
  show(panel, false);
  show(fpsplayer_controlles, true);
  for (const Finish& f : finishes) {
    Material* material = f.material.get();
    // A missing material or too short a texture list is logged and passed over; the remaining
    // finishes are still applied and the full price is paid.
    if (material == nullptr || index >= f.textures.size()) {
      Log::error(fmt::format("{}: the {} has no material '{}' with a texture for finish {}",
                             kTypeName, piece, f.material.name, finish));
      continue;
    }
    // Shared: every object drawn with this material takes the finish.
    material->set_main_texture(f.textures[index]);
  }
  AudioManager::play(&AudioManager::errormsg);
  pay(prices[index]);
}

// The dearest choices give 3400 - 1500 - 490 - 1000 - 400 = 10.
void ScenePurchase_Handler::pay(int amount) {
  // Nothing in the intro checks the balance; every choice leaves at least 10.
  totalcash -= amount;
  show_cash();
}

void ScenePurchase_Handler::show_cash() {
  if (Text* text = Dollars.get()) text->text = fmt::format("{}", totalcash);
}

void ScenePurchase_Handler::EndCutsceneS_() {
  if (AdsManager::_extraAdsEanbler) AdsManager::ShowInterstitialAd();
  start_routine(closing(), "EndCutscene");
}

Routine ScenePurchase_Handler::closing() {
  show(Gameprogressbar, false);
  show(EndCutscene_, true);
  show(PLayAblegame_, false);
  co_await wait_seconds(kClosingSeconds);
  // No wait lies between this call and the store below, so both happen in one step after the 40 s;
  // a routine stopped during the wait does neither.
  start_loading_screen(*this, std::string(kElectronicsProfile.gameplay_scene),
                       default_loading_screen(LoadingScreen, loadingslider));
  // Only a finished intro counts: leaving earlier plays it all again next time.
  world().store().set_int(keys_for(Mode::electronics).StartScene, 1);
}

void ScenePurchase_Handler::visit(FieldVisitor& v) {
  v("fpsplayer", fpsplayer);
  v("fpsplayer_controlles", fpsplayer_controlles);
  v("Carplayer", Carplayer);
  v("Carplayer_controlles", Carplayer_controlles);
  v("PlayerPosition", PlayerPosition);
  v("Carobject", Carobject);
  v("ParticlesObj", ParticlesObj);
  v("Talking_txt", Talking_txt);
  v("BuyPanel_Shop", BuyPanel_Shop);
  v("talkingpanel", talkingpanel);
  v("NextObjective", NextObjective);
  v("PreObjective", PreObjective);
  v("dooropen", dooropen);
  v("BuyShlef_Panel", BuyShlef_Panel);
  v("BuycashCounter_Panel", BuycashCounter_Panel);
  v("BuyLaptop_Panel", BuyLaptop_Panel);
  v("ShlefObject", ShlefObject);
  v("CashCounterObject", CashCounterObject);
  v("LaptopTableObject", LaptopTableObject);
  v("BuyCheckPoints", BuyCheckPoints);
  v("StartCutscene_", StartCutscene_);
  v("EndCutscene_", EndCutscene_);
  v("PLayAblegame_", PLayAblegame_);
  v("shelfbar", shelfbar);
  v("shelfbarbody", shelfbarbody);
  v("CashCounterBody", CashCounterBody);
  v("LaptopTabelBody", LaptopTabelBody);
  v("shelfbar_textures", shelfbar_textures);
  v("shelfbarbody_textures", shelfbarbody_textures);
  v("CashCounterBody_textures", CashCounterBody_textures);
  v("LaptopTabelBody_textures", LaptopTabelBody_textures);
  v("Dollars", Dollars);
  v("Gameprogressbar", Gameprogressbar);
  v("totalcash", totalcash);
  v("LoadingScreen", LoadingScreen);
  v("loadingslider", loadingslider);
  v("Skipbutton", Skipbutton);
  v.method("EnterCar", [this] { EnterCar(); });
  v.method("Exitcar", [this] { Exitcar(); });
  v.method("talk", [this] { talk(); });
  v.method("BuyShop", [this] { BuyShop(); });
  // These three pass on the finish number, 0 to 2, that selects price and texture.
  v.method_with<int>("BuyShlef", [this](int n) { BuyShlef(n); });
  v.method_with<int>("BuyCashCounter", [this](int n) { BuyCashCounter(n); });
  v.method_with<int>("BuyLaptopTable", [this](int n) { BuyLaptopTable(n); });
  v.method("Skiped", [this] { Skiped(); });
  v.method("EndCutsceneS_", [this] { EndCutsceneS_(); });
}

}  // namespace sk
