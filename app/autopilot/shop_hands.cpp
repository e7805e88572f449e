#include "app/autopilot/shop_hands.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/bonus_coin.h"
#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/stored_keys.h"

namespace sk::autopilot {
namespace {
// The timed offer of a video for cash, and the shop's own video buttons.
constexpr const char* kOfferMessage = "AdOffer/Panel/Message";
constexpr const char* kOfferWatch = "AdOffer/Panel/Watch";
constexpr const char* kOfferDismiss = "AdOffer/Panel/Dismiss";
constexpr const char* kVideoForCash = "VideoRewards/Cash";
constexpr const char* kVideoForEnergy = "VideoRewards/Energy";
/// One timed offer in four is declined.
constexpr int kDeclineOfferOneIn = 4;
/// How long a rewarded video may take to pay, once it is up.
constexpr double kVideoLimit = 40.0;
/// How long a tapped video may take to come up; and taps on a video button before giving up.
constexpr double kVideoComes = 3.0;
constexpr int kVideoAttempts = 3;
/// Videos in a row closed without their reward, after which the autopilot watches no more.
constexpr int kUnpaidVideosToGiveUp = 3;
/// From a video's close to its reward.
constexpr double kRewardComes = 1.0;
}  // namespace

template <Mode M>
ShopHands<M>::ShopHands(Player& player, ShopSight<M>& sight, MoneyAudit& audit, ModeRecord& record)
    : player::ShopHands<M>(player, sight), audit_(audit), record_(record) {}

template <Mode M>
ShopHands<M>::~ShopHands() {
  this->player().set_screen_clearer({});
}

template <Mode M>
void ShopHands<M>::enter() {
  // Whatever comes up over the shop (an offer, a note) is closed before a touch.
  this->player().set_screen_clearer([this] { clear_screen(); });
  player::ShopHands<M>::enter();
  // A report still up from before: its wages were paid before the cash was first seen.
  if (player::day_report_up(this->player()))
    wages_booked_for_ = player::read_day_report(this->player()).day;
}

template <Mode M>
void ShopHands<M>::book_wages(const player::DayReportRead& read, Cents cash_after_them) {
  if (read.day <= wages_booked_for_ || read.wages <= 0) return;
  wages_booked_for_ = read.day;
  if (auto off = audit_.book(M, MoneyAudit::Entry::wages, read.wages, cash_after_them))
    this->player().stuck(*off);
}

template <Mode M>
void ShopHands<M>::audit(MoneyAudit::Entry entry, double amount) {
  const Cents cash = this->sight().cash();
  // A day that ended while this money moved (the last customer left as a payment was laid
  // out) paid its wages first: its report, up now, says how much.
  if (entry != MoneyAudit::Entry::wages && player::day_report_up(this->player())) {
    const bool paid_out = entry == MoneyAudit::Entry::order;
    book_wages(player::read_day_report(this->player()),
               cash - (paid_out ? -cents_of(amount) : cents_of(amount)));
  }
  if (auto off = audit_.book(M, entry, cents_of(amount), cash)) this->player().stuck(*off);
  // What the HUD shows is what is stored.
  if (this->sight().cash_shown() != format_cents(cash))
    this->player().stuck(fmt::format("the HUD shows cash {} but {} is stored",
                                     this->sight().cash_shown(), format_cents(cash)));
}

template <Mode M>
void ShopHands<M>::clear_screen() {
  for (int round = 0; round < 4; ++round) {
    // Closing one panel may let another come up at once (the offer waits for the rating and
    // bonus panels): it takes no press for a moment, so look at it before deciding.
    this->player().let_panels_settle();
    if (this->player().reachable("HUD/BonusPanel/Collect")) {
      this->player().click("HUD/BonusPanel/Collect");
      audit(MoneyAudit::Entry::bonus, dollars_of(BonusCoinT<M>::kBonus));
      record_.bonuses += dollars_of(BonusCoinT<M>::kBonus);
    } else if (this->player().reachable(kOfferWatch) || this->player().reachable(kOfferDismiss)) {
      answer_offer();
    } else if (player::day_report_up(this->player())) {
      read_the_day();
      player::start_next_day(this->player());
    } else if (this->player().reachable("HUD/RatePanel/Cancel")) {
      this->player().click("HUD/RatePanel/Cancel");
    } else if (this->player().reachable("OrderStore/StorePanel/Errormsg/Close")) {
      this->player().click("OrderStore/StorePanel/Errormsg/Close");
    } else if (this->player().reachable("OrderStore/StorePanel/Errormsg1/Close")) {
      this->player().click("OrderStore/StorePanel/Errormsg1/Close");
    } else {
      return;
    }
  }
}

template <Mode M>
void ShopHands<M>::read_the_day() {
  const player::DayReportRead read = player::read_day_report(this->player());
  // The staff were paid as the day ended: the report says how much.
  book_wages(read, this->sight().cash());
  if (!record_.days.empty() && record_.days.back().day == read.day) return;
  record_.days.push_back({.day = read.day,
                          .customers = read.customers,
                          .takings = read.takings,
                          .costs = read.stock + read.wages,
                          .profit = read.profit});
  this->player().set_step(fmt::format("day {} ended", read.day));
}

template <Mode M>
typename ShopHands<M>::Video ShopHands<M>::watch_video(const std::string& button,
                                                       const std::string& key, float amount,
                                                       std::string_view what) {
  if (amount <= 0.0f) this->player().stuck(fmt::format("what the video at '{}' pays", button));
  Player& player = this->player();
  Store& store = player.world().store();
  const double before = store.get_double(key);
  const auto paid = [&] { return store.get_double(key) >= before + amount - MoneyAudit::kCent; };
  const double cash_before = dollars_of(this->sight().cash());
  player.click(button);
  // The video comes up over the shop (without ads the reward comes at once); nothing comes
  // when the network has none ready yet.
  if (!player.run_until([&] { return paid() || player.ad_up(); }, kVideoComes))
    return Video::none_came;
  // The frames close it once its close button shows; the reward comes as it closes, if the
  // network pays it.
  player.wait_for([&] { return paid() || !player.ad_up(); }, kVideoLimit,
                  fmt::format("the video's {} of {:.2f}", what, amount));
  player.run_until(paid, kRewardComes);
  ++record_.videos_watched;
  if (!paid()) return Video::unpaid;
  // An offer answered while no video was ready is paid by the next video that comes.
  const double own = key == keys_for(M).cash ? amount : 0.0;
  const double more = dollars_of(this->sight().cash()) - cash_before - own;
  if (offer_owed_ > 0.0 && std::abs(more - offer_owed_) < MoneyAudit::kCent) {
    audit(MoneyAudit::Entry::reward, offer_owed_);
    record_.rewards += offer_owed_;
    offer_owed_ = 0.0;
  }
  return Video::paid;
}

template <Mode M>
bool ShopHands<M>::watch_video_at(const std::string& button, const std::string& key,
                                  std::string_view what) {
  // Videos that never pay are given up on, as a person would.
  if (unpaid_in_a_row_ >= kUnpaidVideosToGiveUp) return false;
  // A person taps again a moment later when no video came.
  for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
    if (attempt > 0) this->player().run(kVideoComes);
    if (!this->player().reachable(button)) return false;
    const float amount =
        Player::amount_in(this->player().require(button).template get_component<Text>()->text);
    const Video video = watch_video(button, key, amount, what);
    unpaid_in_a_row_ = video == Video::unpaid ? unpaid_in_a_row_ + 1 : 0;
    if (video == Video::paid && key == keys_for(M).cash) {
      audit(MoneyAudit::Entry::reward, amount);
      record_.rewards += amount;
    }
    if (video != Video::none_came) return true;
  }
  return false;
}

template <Mode M>
void ShopHands<M>::answer_offer() {
  this->player().set_step("answering the video offer");
  if (!this->player().reachable(kOfferWatch) ||
      this->player().choices().range(0, kDeclineOfferOneIn) == 0) {
    // An interstitial may come up for it: the frames close it as it comes.
    this->player().click(kOfferDismiss);
    return;
  }
  const float amount =
      Player::amount_in(this->player().require(kOfferMessage).template get_component<Text>()->text);
  // Right after another ad the network may have no video ready yet: a moment's look first.
  this->player().run(std::max(0.0, kVideoComes - this->player().seconds_since_an_ad()));
  if (!this->player().reachable(kOfferWatch)) return;
  // Without a video ready the offer is gone, owed until the next video.
  const Video video = watch_video(kOfferWatch, keys_for(M).cash, amount, "cash");
  if (video == Video::none_came) offer_owed_ += amount;
  if (video != Video::paid) return;
  audit(MoneyAudit::Entry::reward, amount);
  record_.rewards += amount;
}

template <Mode M>
bool ShopHands<M>::watch_video_for_cash() {
  if (!this->player().reachable(kVideoForCash)) return false;
  this->player().set_step("watching a video for cash");
  return watch_video_at(kVideoForCash, keys_for(M).cash, "cash");
}

template <Mode M>
bool ShopHands<M>::watch_video_for_energy() {
  if (!this->player().reachable(kVideoForEnergy)) return false;
  this->player().set_step("watching a video for energy");
  return watch_video_at(kVideoForEnergy, keys_for(M).energy, "energy");
}

template <Mode M>
std::optional<float> ShopHands<M>::set_price(Shelf& shelf, float markup) {
  const std::optional<float> set = player::ShopHands<M>::set_price(shelf, markup);
  if (set) ++record_.prices_set;
  return set;
}

// The member templates are defined in this source file, so other files can link to them only
// through these two instantiations; a further mode would need its own line.
template class ShopHands<Mode::grocery>;
template class ShopHands<Mode::electronics>;

}  // namespace sk::autopilot
