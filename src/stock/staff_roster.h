#pragma once
// The staff the player can hire on the laptop: who is hired, what each is paid a day, and the
// laptop's staff page. Wages are paid at each day's end; a member the cash cannot pay leaves.
#include <array>
#include <string>

#include "core/mode.h"
#include "core/money.h"
#include "core/signal.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

class Store;

/// The jobs the shop offers, in the order the page lists them and the wages are paid.
enum class StaffRole { cashier, restocker };
inline constexpr std::array<StaffRole, 2> kStaffRoles{StaffRole::cashier, StaffRole::restocker};

/// Whether `role` is hired in `mode`, as the store keeps it.
bool is_hired(const Store& store, Mode mode, StaffRole role);
/// The job's name as the page and the messages say it: "cashier", "restocker".
const char* role_name(StaffRole role);

/// On the laptop's order store. The hiring level and the wages are the content's.
template <Mode M>
class StaffRosterT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryStaffRoster" : "ElectronicsStaffRoster";
  static constexpr Mode kMode = M;
  /// The roster of the running scene; set while it is enabled.
  static inline Ref<StaffRosterT> instance;

  int hiring_level = 3;        // the level from which staff can be hired
  float cashier_wage = 30.0f;  // dollars a day
  float restocker_wage = 25.0f;
  ObjectRef store_panel;  // the order store's page, hidden while the staff page shows
  ObjectRef staff_panel;  // the staff page
  Ref<Text> cashier_line;
  Ref<Text> restocker_line;
  Ref<Text> lock_line;    // says from which level staff can be hired, while it is not yet
  Ref<Text> notice_line;  // what the last hire, letting go or wages did
  ObjectRef hire_cashier;
  ObjectRef let_go_cashier;
  ObjectRef hire_restocker;
  ObjectRef let_go_restocker;

  /// The store page's staff button: the staff page replaces the store's page.
  void open_page();
  /// The staff page's back button: the store's page again.
  void close_page();
  /// A hire button (the role's number): refused before the hiring level, during the guide, for
  /// one already hired, and when the cash cannot cover a day's wage.
  void hire(int role);
  /// A let-go button: the member leaves at once, and is paid no more.
  void let_go(int role);
  /// The day's end: each hired member's wage through the wallet, in the roles' order; one the
  /// cash cannot cover leaves, and the page and the log say so.
  void pay_wages(int day);

  Cents wage_of(StaffRole role) const;
  /// Whether the shop may hire now: the guide over and the hiring level reached.
  bool hiring_open() const;

  void on_enable() override;
  void on_disable() override;
  void visit(FieldVisitor& v) override;

 private:
  void set_hired(StaffRole role, bool hired);
  void refresh();
  void say(std::string words);

  Connection day_end_;
};
extern template class StaffRosterT<Mode::grocery>;
extern template class StaffRosterT<Mode::electronics>;

}  // namespace sk
