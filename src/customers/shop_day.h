#pragma once
// The shop's day, once the guide is over: the open sign's minutes run out, the last customers
// are served, the sign closes itself, the day's end is told (the wages are paid then) and the
// report panel shows the day until the player starts the next one.
#include <optional>
#include <string>
#include <vector>

#include "core/day_figures.h"
#include "core/mode.h"
#include "core/signal.h"
#include "core/wallet.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class ShopDayT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryShopDay" : "ElectronicsShopDay";
  static constexpr Mode kMode = M;
  /// The day of the running scene; set when it is created.
  static inline Ref<ShopDayT> instance;
  /// The shop stands empty this long before the sign closes: the last customer walks out.
  static constexpr float kEmptySeconds = 3.0f;

  static constexpr float kDefaultDaySeconds = 180.0f;
  /// How often the day's clock is stored while the sign is open: a game killed mid-day loses
  /// no more of its clock than this, and the disk is not written every second.
  static constexpr float kClockStoredEvery = 10.0f;
  float day_seconds = kDefaultDaySeconds;  // seconds of open sign a day lasts
  ObjectRef sign;                          // the open sign's object
  ObjectRef clock_text;                    // the day and its time left, over the HUD
  ObjectRef report_panel;                  // shown from the day's end until the next day starts
  std::vector<ObjectRef> report_lines;     // texts, in the order of `report_lines`
  ObjectRef next_day_text;                 // the report's button's words

  /// The day running, or the one about to start while the report is shown.
  int day() const { return today_.day; }
  /// The figures of the day running, as they stand.
  const DayFigures& today() const { return today_; }
  /// The day's time is up: no new customers come, those inside are served.
  bool closing() const;
  /// The report of the day just ended is on the screen.
  bool report_shown() const { return report_waiting_; }
  /// The report's button: the report goes and the sign opens for the next day.
  void start_next_day();

  void awake() override;
  void start() override;
  void update() override;
  void on_enable() override;
  void on_disable() override;
  void visit(FieldVisitor& v) override;

 private:
  bool counting() const;
  void hear_booking(const WalletChange& change);
  void hear_paid();
  void hear_scan(int product);
  void end_day();
  void show_report(const DayFigures& ended);
  void show_clock();
  void keep_today();

  static constexpr std::size_t kTextRoom = 512;
  DayFigures today_;
  std::string today_text_;   // the day so far as it is stored
  std::string clock_words_;  // what the clock shows
  float open_seconds_ = 0.0f;
  float empty_seconds_ = 0.0f;  // how long the shop has stood empty at closing time
  bool report_waiting_ = false;
  float energy_seen_ = 0.0f;
  int clock_shown_ = -1;  // the whole seconds the clock shows, to redraw it only on a change
  ObjectRef at_till_;     // the customer at the till, timed from arrival to payment
  std::optional<double> at_till_since_;
  WalletListeners::Connection wallet_ = 0;
  Connection customer_paid_;
  Connection item_scanned_;
};
extern template class ShopDayT<Mode::grocery>;
extern template class ShopDayT<Mode::electronics>;

}  // namespace sk
