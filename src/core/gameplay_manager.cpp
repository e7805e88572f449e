#include "core/gameplay_manager.h"

#include <cmath>

#include "core/money.h"
#include "core/price_record.h"
#include "customers/customer_spawner.h"
#include "interaction/carrying.h"
#include "interaction/touch_input.h"
#include "monetisation/ads_manager.h"
#include "platform/input/input_system.h"
#include "platform/runtime/save_file.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "platform/savegame/save_game_manager.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"
#include "scenes/sound_board.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk {
namespace {
constexpr float kProgressStep = 0.1f;
constexpr int kStepsPerLevel = 10;
constexpr int kBonusStepDuringGuide = 3;
constexpr const char* kShelfTags[] = {"Shelf1", "Shelf2", "Shelf3", "Shelf4"};
// The electronics panel: a market price of 1.2 times the cost, selling prices up to 1.4 times.
constexpr float kElecMarketMarkupPercent = 20.0f;
constexpr float kElecMaxMarkupPercent = 40.0f;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}
}  // namespace

template <Mode M>
bool GameplayManager<M>::guide_running() const {
  return world().store().get_int(keys().guideplayer) != 1;
}

template <Mode M>
void GameplayManager<M>::awake() {
  instance = Ref<GameplayManager>(this);
  AdsManager::ShowBannerCenter();
  AdsManager::HideSmartBanner();
}

template <Mode M>
void GameplayManager<M>::on_enable() {
  Store& store = world().store();
  const StoredKeys& k = keys();
  const bool guide = guide_running();

  // Shelves 2 to 4 answer to their tags only once the guide is over.
  if (!guide) tag_all_shelves();

  // A run during the guide always starts from its first-run values.
  if (guide) {
    if (!store.has_key(k.TotalEnergy)) store.set_float(k.TotalEnergy, kFirstRunEnergy);
    store.set_float(k.progrescash, 0.0f);
    store.set_int(k.levelno, kFirstRunLevel);
    if constexpr (M == Mode::electronics) store.set_string(k.shopopen, "false");
  }

  show_cash(store.get_float(k.Totalcash));
  if (Text* energy = Energytext.get()) energy->text = format_plain(store.get_float(k.TotalEnergy));

  if (!guide) {
    if (!Tutorialobj.empty()) set_active(Tutorialobj[0], false);
    set_active(mainparent_tutorail, false);
    Shopopen = store.get_string(k.shopopen) == "true";
  } else {
    if (!Tutorialobj.empty()) set_active(Tutorialobj[0], true);
    // Nothing is saved or restored while the guide runs.
    set_active(saveSnapshotManager, false);
    set_active(saveSnapshotComponent, false);
    if (Applebasket) world().instantiate(Applebasket);
  }

  if (store.get_int(k.checkInCounter) == 1) CheckInCounter();

  if (Image* bar = FillProgress_bar.get()) bar->set_fill_amount(store.get_float(k.progrescash));
  if (Text* level = levelno.get()) level->text = fmt::format("{}", store.get_int(k.levelno));
}

template <Mode M>
void GameplayManager<M>::start() {
  if (!guide_running()) take_save_target();
}

template <Mode M>
void GameplayManager<M>::take_save_target() {
  save_target.scene = world().scenes().scene_at(0);
  save_target.save_file = save_file_name_for(save_target.scene);
}

template <Mode M>
void GameplayManager<M>::tag_all_shelves() {
  for (std::size_t i = 1; i < 4 && i < ShelfManagers.size(); ++i)
    if (ShelfManagerT<M>* shelf = ShelfManagers[i].get())
      shelf->game_object().set_tag(kShelfTags[i]);
}

template <Mode M>
void GameplayManager<M>::show_cash(float cash) {
  if (Text* text = Totalcash.get()) text->text = format_cash(cash);
}

template <Mode M>
void GameplayManager<M>::updatecash(float values) {
  Store& store = world().store();
  const float cash = store.get_float(keys().Totalcash) + values;
  store.set_float(keys().Totalcash, cash);
  show_cash(cash);
  advance_level_progress();
}

template <Mode M>
void GameplayManager<M>::advance_level_progress() {
  Store& store = world().store();
  const StoredKeys& k = keys();
  float progress = store.get_float(k.progrescash) + kProgressStep;
  store.set_float(k.progrescash, progress);
  if (Image* bar = FillProgress_bar.get()) bar->set_fill_amount(progress);
  if (Text* level = levelno.get()) level->text = fmt::format("{}", store.get_int(k.levelno));
  Log::info(fmt::format("{}", progress));

  // Counted in whole tenths so float steps never miss the full bar.
  const int steps = static_cast<int>(std::lround(progress * kStepsPerLevel));
  if (steps >= kStepsPerLevel) {
    const int next_level = store.get_int(k.levelno) + 1;
    store.set_int(k.levelno, next_level);
    if (Text* level = levelno.get()) level->text = fmt::format("{}", next_level);
    progress = 0.0f;
    store.set_float(k.progrescash, progress);
    if (Image* bar = FillProgress_bar.get()) bar->set_fill_amount(progress);
  }
  const int now = static_cast<int>(std::lround(progress * kStepsPerLevel));
  if (guide_running() && now == kBonusStepDuringGuide) set_active(bouns_given, true);
  if (now == 4 || now == 9) offer_rating();
}

template <Mode M>
void GameplayManager<M>::offer_rating() {
  if (world().store().get_string(keys().RateUs, kRateUsDefault) != "No") return;
  set_active(ratePanel, true);
}

template <Mode M>
void GameplayManager<M>::UpdateObjective(int objectivenumber) {
  if (objectivenumber < 0 || static_cast<std::size_t>(objectivenumber) >= objectives.size()) {
    Log::error(fmt::format("{}: no objective {}", kTypeName, objectivenumber));
    return;
  }
  if (Text* text = Objecttxt_.get())
    text->text = objectives[static_cast<std::size_t>(objectivenumber)];
}

template <Mode M>
void GameplayManager<M>::Aftertoturail() {
  set_active(saveSnapshotManager, true);
  set_active(saveSnapshotComponent, true);
  take_save_target();
  tag_all_shelves();
  set_active(mainparent_tutorail, false);
  world().store().set_string(keys().shopopen, "true");
}

template <Mode M>
void GameplayManager<M>::CheckInCounter() {
  set_active(fpsplayer, false);
  set_active(fpsControlls, false);
  set_active(CashCouner_Player, true);
  if (GameObject* player = fpsplayer.get())
    if (GameObject* spot = fpscashcounter_position.get())
      player->set_position_and_rotation(spot->position(), spot->rotation());
  switch_ray_camera(cashcountercamera);
  if (!guide_running()) {
    set_active(LeaveCounter_button, true);
    world().store().set_int(keys().checkInCounter, 1);
  } else {
    if (Tutorialobj.size() > 4) set_active(Tutorialobj[4], false);
    guiditeration = 5;
  }
}

template <Mode M>
void GameplayManager<M>::LeaveCounter() {
  set_active(fpsplayer, true);
  set_active(fpsControlls, true);
  set_active(CashCouner_Player, false);
  set_active(LeaveCounter_button, false);
  switch_ray_camera(MainPlayer_Camera);
  if (!guide_running()) {
    world().store().set_int(keys().checkInCounter, 0);
  } else if (CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::Instanced.get()) {
    spawner->totalcustomers.clear();
  }
  AudioManager::play(&AudioManager::errormsg);
}

template <Mode M>
void GameplayManager<M>::autosave() {
  GameObject* holder = saveSnapshotManager.get();
  SaveGameManager* saver = holder != nullptr ? holder->get_component<SaveGameManager>() : nullptr;
  if (saver == nullptr || !save_target.scene) {
    Log::error(fmt::format("{}: no save-game manager or save target; nothing saved", kTypeName));
    return;
  }
  if (auto saved = saver->save(save_target.scene, save_target.save_file); !saved)
    Log::error(fmt::format("{}: the shop was not saved: {}", kTypeName, saved.error()));
}

template <Mode M>
void GameplayManager<M>::pausegame() {
  if (!guide_running()) autosave();
}

template <Mode M>
void GameplayManager<M>::Restart_() {
  leave_scene(std::string(profile_of(M).gameplay_scene));
}

template <Mode M>
void GameplayManager<M>::Home_() {
  leave_scene(std::string(profile_of(M).return_scene));
}

template <Mode M>
void GameplayManager<M>::leave_scene(std::string scene) {
  // The snapshot is written before the interstitial can cover the shop.
  if (!guide_running()) autosave();
  AdsManager::ShowInterstitialAd();
  start_loading_screen(*this, std::move(scene),
                       default_loading_screen(LoadingScreen, loadingslider));
}

template <Mode M>
void GameplayManager<M>::switch_ray_camera(const ObjectRef& camera) {
  TouchInputT<M>* touch = input_touch.get();
  if (touch == nullptr) return;
  GameObject* object = camera.get();
  Camera* lens = object != nullptr ? object->get_component<Camera>() : nullptr;
  if (lens == nullptr) {
    Log::error(
        fmt::format("{}: the ray camera '{}' of the counter station has no Camera; taps keep "
                    "the camera they had",
                    kTypeName, object != nullptr ? object->name() : "(none)"));
    return;
  }
  touch->_maincamera = Ref<Camera>(lens);
}

template <Mode M>
void GameplayManager<M>::pickedddd() {
  CarryingT<M>* hands = pickedscript.get();
  if (hands == nullptr) {
    Log::error(fmt::format("{}: no pickedscript to pick up a box with", kTypeName));
    return;
  }
  // Without a box under the view ray the hands stay empty and nothing counts as carried.
  if (!hands->PickUpObject(currentobject_picked)) return;
  CurrenPickBox = currentobject_picked;
  pickupbox = true;
  if (guide_running()) {
    Log::info(fmt::format("picked up '{}'", currentobject_picked->name()));
    if (Tutorialobj.size() > 1) {
      set_active(Tutorialobj[0], false);
      set_active(Tutorialobj[1], true);
    }
    UpdateObjective(1);
    guiditeration = 1;
  }
  if constexpr (M == Mode::electronics) PickUpBox_check();
}

template <Mode M>
void GameplayManager<M>::pickbasket() {
  GameObject* shelf = currentshelf.get();
  if (shelf == nullptr) return;
  if (ShelfManagerT<M>* s = shelf->get_component<ShelfManagerT<M>>()) s->Backtobox();
}

template <Mode M>
void GameplayManager<M>::CurrentShefl_() {
  const InputSystem* input = world().template service<InputSystem>();
  if (input == nullptr || !input->on_screen().went_down(Key::p)) return;
  GameObject* shelf = currentshelf.get();
  if (shelf == nullptr) return;
  if (ShelfManagerT<M>* s = shelf->get_component<ShelfManagerT<M>>()) s->PlaceFruit();
}

template <Mode M>
void GameplayManager<M>::update() {
  show_throw_button();
  CurrentShefl_();
}

template <Mode M>
void GameplayManager<M>::show_throw_button() {
  // The guide offers the throw only once the starter box has been emptied onto the shelf.
  set_active(thorwbutton, pickupbox && (guiditeration > 1 || !guide_running()));
}

template <Mode M>
void GameplayManager<M>::SaveShelf_() {
  GameObject* label = CurrentPrice_box.get();
  if (label == nullptr) return;
  GameObject* shelf_object = label->parent().get();
  if (shelf_object == nullptr) return;
  const ShelfManagerT<M>* shelf = shelf_object->get_component<ShelfManagerT<M>>();
  if (shelf == nullptr) return;
  const int product = product_index(M, shelf->Shelfitem_name);
  if (product >= 0) UpdatePricess(product);
}

template <Mode M>
void GameplayManager<M>::UpdatePricess(int itemno) {
  PriceRecordT<M>* record = itemno >= 0 && static_cast<std::size_t>(itemno) < Itemprice_.size()
                                ? price_record<M>(Itemprice_[static_cast<std::size_t>(itemno)])
                                : nullptr;
  if (record == nullptr) {
    Log::error(fmt::format("{}: no price record {} in Itemprice_", kTypeName, itemno));
    return;
  }
  Slider* slider = NewPrice_Slider.get();
  if (slider == nullptr) {
    Log::error(fmt::format("{}: the price panel has no NewPrice_Slider", kTypeName));
    return;
  }
  itemnos_ = itemno;
  const float cost = record->costitem;
  if (Text* text = CostValue_txt.get()) text->text = format_panel_price(cost);
  if (Text* text = MarketPrice_txt.get()) text->text = format_panel_price(record->marketprice);

  // Changing the range and value here must not count as the player moving the slider: the
  // slider would otherwise write one product's old value into the next product's price.
  filling_price_panel_ = true;
  slider->set_min_value(cost);
  if constexpr (M == Mode::electronics) {
    if (Text* text = MarketPrice_txt.get())
      text->text = format_panel_price(cost + cost / 100.0f * kElecMarketMarkupPercent);
    slider->set_max_value(cost / 100.0f * kElecMaxMarkupPercent + cost);
  }
  // The slider keeps to its range; the price stays what the shop sells at until the player
  // moves the slider, and the texts show that price.
  slider->set_value(record->SetOwn_Price);
  filling_price_panel_ = false;

  if (Text* text = NewPrice_txt.get()) text->text = format_panel_price(record->SetOwn_Price);
  if (Image* icon = IconItem.get()) icon->sprite = record->ItemImage;
  profitcal = record->SetOwn_Price - cost;
  if (Text* text = TotalProfit_txt.get()) text->text = format_panel_price(profitcal);
  refresh_shelf_labels();
}

template <Mode M>
void GameplayManager<M>::UpdatePrice_Slider() {
  if (filling_price_panel_) return;
  const Slider* slider = NewPrice_Slider.get();
  PriceRecordT<M>* record = static_cast<std::size_t>(itemnos_) < Itemprice_.size()
                                ? price_record<M>(Itemprice_[static_cast<std::size_t>(itemnos_)])
                                : nullptr;
  if (slider == nullptr || record == nullptr) {
    Log::error(
        fmt::format("{}: the price slider has no slider or price record {}", kTypeName, itemnos_));
    return;
  }
  if (Text* text = NewPrice_txt.get()) text->text = format_panel_price(slider->value());
  record->SetOwn_Price = slider->value();
  profitcal = record->SetOwn_Price - record->costitem;
  if (Text* text = TotalProfit_txt.get()) text->text = format_panel_price(profitcal);
  refresh_shelf_labels();

  if (guiditeration == 2 && guide_running()) {
    if (Tutorialobj.size() > 3) {
      set_active(Tutorialobj[2], false);
      set_active(Tutorialobj[3], true);
    }
    UpdateObjective(4);
    guiditeration = 3;
  }
  AudioManager::play(&AudioManager::changeprice);
}

template <Mode M>
void GameplayManager<M>::refresh_shelf_labels() {
  for (const Ref<ShelfManagerT<M>>& shelf : ShelfManagers)
    if (ShelfManagerT<M>* s = shelf.get()) s->updateprice();
}

template <Mode M>
void GameplayManager<M>::PickUpBox_check() requires(M == Mode::electronics) {
  GameObject* carried = CurrenPickBox.get();
  const auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
  if (box == nullptr) return;
  set_active(CloseBox_, box->boxopen);
  set_active(OpenBox_, !box->boxopen);
}

template <Mode M>
void GameplayManager<M>::OPenBox() requires(M == Mode::electronics) {
  GameObject* carried = CurrenPickBox.get();
  auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
  if (box == nullptr) return;
  box->play_animation(DeliveryBoxT<M>::kOpenState);
  box->boxopen = true;
  // During the guide an opened box stays open.
  if (!guide_running()) set_active(CloseBox_, true);
  set_active(OpenBox_, false);
  AudioManager::play(&AudioManager::errormsg);
}

template <Mode M>
void GameplayManager<M>::CloseBox() requires(M == Mode::electronics) {
  GameObject* carried = CurrenPickBox.get();
  auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
  if (box == nullptr) return;
  box->play_animation(DeliveryBoxT<M>::kCloseState);
  box->boxopen = false;
  set_active(CloseBox_, false);
  set_active(OpenBox_, true);
  AudioManager::play(&AudioManager::errormsg);
}

template <Mode M>
void GameplayManager<M>::visit(FieldVisitor& v) {
  v("Totalcash", Totalcash);
  v("Energytext", Energytext);
  v("levelno", levelno);
  v("FillProgress_bar", FillProgress_bar);
  v("Objecttxt_", Objecttxt_);
  v("Checkoutmsg", Checkoutmsg);
  v("bouns_given", bouns_given);
  v("ratePanel", ratePanel);
  v("PickUpButton", PickUpButton);
  v("thorwbutton", thorwbutton);
  v("placebutton", placebutton);
  v("putbackbutton", putbackbutton);
  v("LeaveCounter_button", LeaveCounter_button);
  if constexpr (M == Mode::electronics) {
    v("OpenBox_", OpenBox_);
    v("CloseBox_", CloseBox_);
  }
  v("fpsplayer", fpsplayer);
  v("fpsControlls", fpsControlls);
  v("CashCouner_Player", CashCouner_Player);
  v("fpscashcounter_position", fpscashcounter_position);
  v("MainPlayer_Camera", MainPlayer_Camera);
  v("cashcountercamera", cashcountercamera);
  v("pickedscript", pickedscript);
  v("input_touch", input_touch);
  v("ShelfManagers", ShelfManagers);
  v("saveSnapshotManager", saveSnapshotManager);
  v("saveSnapshotComponent", saveSnapshotComponent);
  v("Tutorialobj", Tutorialobj);
  v("objectives", objectives);
  v("mainparent_tutorail", mainparent_tutorail);
  v("Applebasket", Applebasket);
  v("LoadingScreen", LoadingScreen);
  v("loadingslider", loadingslider);
  v("SetItemPrice_Panel", SetItemPrice_Panel);
  v("Itemprice_", Itemprice_);
  v("CostValue_txt", CostValue_txt);
  v("MarketPrice_txt", MarketPrice_txt);
  v("NewPrice_txt", NewPrice_txt);
  v("TotalProfit_txt", TotalProfit_txt);
  v("NewPrice_Slider", NewPrice_Slider);
  v("IconItem", IconItem);
  v.method_with<int>("UpdateObjective", [this](int n) { UpdateObjective(n); });
  v.method("Aftertoturail", [this] { Aftertoturail(); });
  v.method("autosave", [this] { autosave(); });
  v.method("pausegame", [this] { pausegame(); });
  v.method("Restart_", [this] { Restart_(); });
  v.method("Home_", [this] { Home_(); });
  v.method("CheckInCounter", [this] { CheckInCounter(); });
  v.method("LeaveCounter", [this] { LeaveCounter(); });
  v.method("pickedddd", [this] { pickedddd(); });
  v.method("pickbasket", [this] { pickbasket(); });
  v.method("SaveShelf_", [this] { SaveShelf_(); });
  v.method_with<int>("UpdatePricess", [this](int itemno) { UpdatePricess(itemno); });
  v.method("UpdatePrice_Slider", [this] { UpdatePrice_Slider(); });
  if constexpr (M == Mode::electronics) {
    v.method("PickUpBox_check", [this] { PickUpBox_check(); });
    v.method("OPenBox", [this] { OPenBox(); });
    v.method("CloseBox", [this] { CloseBox(); });
  }
}

template class GameplayManager<Mode::grocery>;
template class GameplayManager<Mode::electronics>;

}  // namespace sk
