#pragma once
// The electronics shop's intro: an opening cut-scene, a drive to the shop, a talk with the
// seller, the shop and its three pieces of furniture bought, a closing cut-scene, and then the
// gameplay scene. The checkpoints of the scene (`PurchasePoint`) call the steps in turn.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/actors/animator.h"
#include "platform/runtime/component.h"
#include "platform/runtime/material.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"

namespace sk {

/// Owns every panel and object the intro's steps switch. The intro's money is a count for the
/// display only; the one thing stored is "StartSceneElec" = 1, when the closing cut-scene ends.
class PurchaseIntro : public Component {
 public:
  static constexpr const char* kTypeName = "PurchaseIntro";
  /// The intro's controller; set when it is created.
  static inline Ref<PurchaseIntro> instance;

  static constexpr int kStartingCash = 3400;
  static constexpr int kShopPrice = 1500;
  /// Prices of the three finishes of each piece, by finish 0, 1, 2.
  static constexpr std::array<int, 3> kShelfPrices{470, 480, 490};
  static constexpr std::array<int, 3> kCashCounterPrices{980, 990, 1000};
  static constexpr std::array<int, 3> kLaptopTablePrices{380, 390, 400};
  /// The opening cut-scene offers its skip button after 15 s and ends 30 s later.
  static constexpr double kSkipOfferedAfter = 15.0;
  static constexpr double kOpeningRest = 30.0;
  static constexpr double kClosingSeconds = 40.0;
  /// The door's opening state.
  static constexpr const char* kDoorState = "doorsmarket";

  /// One line of the dialogue: seconds to wait, then the text shown.
  struct DialogueLine {
    double wait;
    const char* text;
  };
  static constexpr std::array<DialogueLine, 4> kDialogue{{
      {2.0, "Buyer: Hi Smith i am Good"},
      {2.0, "Seller: Do You Want to buy this Shop "},
      {2.0, "Buyer: Yes I want to Buy This shop"},
      {2.0, "Seller: Okay Transfer 1500 Dollars"},
  }};
  /// After the last line, the shop is offered.
  static constexpr double kOfferAfterDialogue = 1.0;

  ObjectRef walking_player;
  ObjectRef walking_player_controls;  // hidden while a panel is open
  ObjectRef car_player;
  ObjectRef car_controls;
  ObjectRef player_start;  // where the walking player stands on leaving the car
  ObjectRef car_object;    // the car body, with its rigid body
  ObjectRef checkpoint_marker;
  Ref<Text> talk_text;
  ObjectRef buy_shop_panel;
  ObjectRef talk_panel;
  ObjectRef next_objective;
  ObjectRef previous_objective;
  Ref<Animator> door_animation;
  ObjectRef buy_shelf_panel;
  ObjectRef buy_counter_panel;
  ObjectRef buy_laptop_panel;
  ObjectRef shelf_object;
  ObjectRef counter_object;
  ObjectRef laptop_table_object;
  /// Purchase checkpoints; the shelf opens [1], the cash counter [2].
  std::vector<ObjectRef> checkpoints;
  ObjectRef start_intro;
  ObjectRef end_cut_scene;
  ObjectRef start_playing;
  MaterialRef shelf_frame;
  MaterialRef shelf_body;
  MaterialRef counter_body;
  MaterialRef laptop_table_body;
  /// The three finishes of each material, by finish 0, 1, 2 (texture names).
  std::vector<std::string> shelf_frame_textures;
  std::vector<std::string> shelf_body_textures;
  std::vector<std::string> counter_body_textures;
  std::vector<std::string> laptop_table_body_textures;
  Ref<Text> dollars_text;
  ObjectRef progress_bar;
  int intro_cash = kStartingCash;
  ObjectRef loading_screen;
  Ref<Slider> loading_slider;
  Ref<Button> skip_button;

  /// Into the car: physics drives the car body, the car's rig and controls replace the walker.
  void enter_car();
  /// Out of the car: the walker stands at `player_start`, the car is frozen where it stands.
  void exit_car();
  /// Hides the walker's controls and plays the dialogue; the shop is offered after it.
  void talk();
  void buy_shop();
  /// Buys the shelf in finish 0, 1 or 2; any other finish is refused and logged.
  void buy_shelf(int shelf_number);
  void buy_cash_counter(int counter_number);
  void buy_laptop_table(int table_number);
  /// Ends the opening cut-scene at once and stops every routine of the controller.
  void skip_opening();
  /// The closing cut-scene, then the loading screen to the gameplay scene.
  void skip_intro();
  /// The pause panel's Home: back to the main menu behind the loading screen. The intro is not
  /// finished, so it plays again next time.
  void go_home();

  void awake() override;
  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  /// One material and its three finishes.
  struct Finish {
    const MaterialRef& material;
    const std::vector<std::string>& textures;
  };
  /// The steps every furniture purchase shares: `object` and, when `checkpoint` is not -1,
  /// `checkpoints[checkpoint]` appear, `panel` closes, the finish is applied and paid for.
  /// A finish other than 0, 1 or 2 buys nothing.
  void buy_furniture(const char* piece, int finish, const std::array<int, 3>& prices,
                     const ObjectRef& object, int checkpoint, const ObjectRef& panel,
                     std::initializer_list<Finish> finishes);
  void open_play();
  void pay(int amount);
  void show_cash();
  Routine opening();
  Routine dialogue();
  Routine closing();
};

}  // namespace sk
