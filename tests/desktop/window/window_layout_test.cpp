// Every screen of a first run, as the window draws it: the menu, the loading screens, each step
// of both guides, the price panel, the till with the cash panel, the card keypad, the laptop's
// store, the pause panel, each step of the purchase drive and a shown ad. The run is played by
// the autopilot's hands (fingers at the rectangles, the keys, taps where the camera shows
// things); at each screen the frame is drawn, its picture kept, and what was drawn checked: no
// two shown texts overlap, no label drawn at a point of the world covers the screen's own
// elements, every control that takes presses is at least 48 dp (48 pixels at 1280x720: the
// window's dp is its height over 720) and no two such controls overlap.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/run_record.h"
#include "app/autopilot/scene_chain.h"
#include "app/desktop/drawn_layout.h"
#include "app/player/player.h"
#include "core/gameplay_manager.h"
#include "desktop/window/ad_on_screen.h"
#include "desktop/window/window_player.h"
#include "platform/runtime/ui/text.h"

namespace sk::test {
namespace {

using desktop::DrawnLayout;
using desktop::DrawnPart;
using desktop::DrawnRect;
using Kind = DrawnPart::Kind;

/// Glyph boxes include a little air above and below the letters: a pixel or two of touch is
/// not an overlap a player sees.
constexpr float kSlack = 2.0f;

std::string described(const DrawnPart& part) {
  const DrawnRect& r = part.rect;
  return fmt::format("{} [{:.0f},{:.0f} - {:.0f},{:.0f}]", part.name(), r.x0, r.y0, r.x1, r.y1);
}

bool is_text(const DrawnPart& p) {
  return p.kind == Kind::text || p.kind == Kind::world_label;
}
/// The screen's own elements: what the UI and the desktop's panels draw, not the world.
bool is_screen_element(const DrawnPart& p) {
  return p.kind == Kind::text || p.kind == Kind::control || p.kind == Kind::element ||
         p.kind == Kind::press_panel;
}
bool same_owner(const DrawnPart& a, const DrawnPart& b) {
  return a.object ? a.object == b.object : !b.object && a.label == b.label;
}
/// Whether `part` belongs to `whole`: the same desktop panel, or the object or one inside it.
bool belongs_to(const DrawnPart& part, const DrawnPart& whole) {
  if (!whole.object) return !part.object && part.label == whole.label;
  for (const GameObject* o = part.object.get(); o != nullptr; o = o->parent().get())
    if (o == whole.object.get()) return true;
  return false;
}
bool covers_screen(const DrawnPart& p, glm::vec2 screen) {
  return (p.kind == Kind::element || p.kind == Kind::press_panel) &&
         p.rect.width() >= screen.x - 1.0f && p.rect.height() >= screen.y - 1.0f;
}

/// What is wrong with the layout of one drawn frame, each fault naming both parts.
std::vector<std::string> layout_faults(const DrawnLayout& drawn, glm::vec2 screen, float dp) {
  std::vector<std::string> faults;
  const DrawnPart* const first = drawn.begin();
  const DrawnPart* const last = drawn.end();
  // A loading screen or an ad over the whole screen is the last thing drawn but its own.
  const DrawnPart* cover = nullptr;
  for (const DrawnPart* p = first; p != last; ++p) {
    if (cover != nullptr && p->kind != Kind::stick && !belongs_to(*p, *cover))
      faults.push_back(fmt::format("{} is drawn over {}, which covers the screen", described(*p),
                                   described(*cover)));
    if (covers_screen(*p, screen)) cover = p;
  }
  const DrawnRect whole{0.0f, 0.0f, screen.x, screen.y};
  for (const DrawnPart* a = first; a != last; ++a) {
    // A text cut at the screen's edge or at its desktop panel's.
    if (a->kind == Kind::text && !whole.contains(a->rect, kSlack))
      faults.push_back(fmt::format("the text {} runs off the screen", described(*a)));
    for (const DrawnPart* panel = first; panel != last && a->kind == Kind::text; ++panel)
      if (panel->kind == Kind::press_panel && belongs_to(*a, *panel) &&
          !panel->rect.contains(a->rect, kSlack))
        faults.push_back(
            fmt::format("the text {} is cut at its panel {}", described(*a), described(*panel)));
    if (a->kind == Kind::control &&
        (a->rect.width() < 48.0f * dp - 0.5f || a->rect.height() < 48.0f * dp - 0.5f))
      faults.push_back(
          fmt::format("the control {} is under 48 dp ({:.0f} px)", described(*a), 48.0f * dp));
    for (const DrawnPart* b = a + 1; b != last; ++b) {
      if (a->rect.overlap(b->rect) <= kSlack) continue;
      if (is_text(*a) && is_text(*b))
        faults.push_back(fmt::format("the texts {} and {} overlap", described(*a), described(*b)));
      for (const auto& [label, element] : {std::pair{a, b}, std::pair{b, a}})
        if (label->kind == Kind::world_label && is_screen_element(*element))
          faults.push_back(
              fmt::format("the world label {} covers {}", described(*label), described(*element)));
      // Two controls that both take presses: a finger there would not know which it pressed.
      if (a->kind == Kind::control && b->kind == Kind::control && !same_owner(*a, *b))
        faults.push_back(
            fmt::format("the controls {} and {} overlap", described(*a), described(*b)));
      // A desktop panel keeps every press on it: a game control under it cannot be pressed.
      for (const auto& [panel, control] : {std::pair{a, b}, std::pair{b, a}})
        if (panel->kind == Kind::press_panel && control->kind == Kind::control &&
            !same_owner(*panel, *control))
          faults.push_back(fmt::format("the panel {} takes the presses of {}", described(*panel),
                                       described(*control)));
    }
  }
  return faults;
}

/// "Pick up the box in front of you" as "pick-up-the-box-in-front-of-you".
std::string slug(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!out.empty() && out.back() != '-')
      out += '-';
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

/// The purchase drive's steps by what the scene shows for each, in the order a player meets
/// them: a checkpoint to reach, a panel to answer, a cut-scene.
constexpr std::pair<const char*, const char*> kDriveSteps[] = {
    {"StartCutscene", "the-opening"},  // numbered 0: the drive proper starts at the car
    {"PlayableGame/Checkpoints/CarDoor", "walk-to-the-car"},
    {"PlayableGame/Checkpoints/ShopParking", "drive-to-the-shop"},
    {"PlayableGame/Checkpoints/ShopDoor", "walk-to-the-shop-door"},
    {"PlayableGame/Checkpoints/Seller", "walk-to-the-seller"},
    {"Canvas/TalkingPanel", "the-seller-talks"},
    {"Canvas/BuyShopPanel", "buy-the-shop"},
    {"PlayableGame/Checkpoints/ShelfSpot", "walk-to-the-shelf-spot"},
    {"Canvas/BuyShelfPanel", "choose-a-shelf"},
    {"PlayableGame/Checkpoints/CounterSpot", "walk-to-the-counter-spot"},
    {"Canvas/BuyCashCounterPanel", "choose-a-cash-counter"},
    {"PlayableGame/Checkpoints/LaptopSpot", "walk-to-the-laptop-spot"},
    {"Canvas/BuyLaptopTablePanel", "choose-a-laptop-table"},
    {"PlayableGame/Checkpoints/ShopFloor", "walk-onto-the-shop-floor"},
    {"EndCutscene", "the-shop-is-ready"},
};

/// A shop's screens, each by the object the scene shows for it.
constexpr std::pair<const char*, const char*> kShopScreens[] = {
    {"HUD/LoadingScreen", "loading-screen"},
    {"PricePanel", "price-panel"},
    {"CheckoutCounter/CashPanel", "till-cash-panel"},
    {"CheckoutCounter/CardPanel", "card-keypad"},
    {"OrderStore/StorePanel", "laptop"},
    {"HUD/PausePanel", "pause"},
    // What comes up by itself, when the run meets it.
    {"HUD/BonusPanel", "bonus"},
    {"HUD/RatePanel", "rating-request"},
    {"AdOffer/Panel", "video-offer"},
};

class WindowLayout : public WindowPlayer, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  float dp() { return std::max(1.0f, screen().y / 720.0f); }
  glm::ivec2 window_size() const override { return GetParam(); }
  /// The wide screen's pictures at the top, the others in a folder of their own.
  std::string picture_prefix() const {
    const glm::ivec2 size = GetParam();
    return size == glm::ivec2(1280, 720) ? "" : fmt::format("{}x{}/", size.x, size.y);
  }

  /// Draws the frame, keeps its picture as `name` and checks what was drawn.
  void check(const std::string& name) {
    // The desktop's panels fit themselves to their contents in the frame after they open.
    app().draw();
    shot(picture_prefix() + name);
    checked_.push_back(name);
    for (const std::string& fault : layout_faults(app().drawn_layout(), screen(), dp()))
      ADD_FAILURE() << name << ": " << fault;
  }
  /// Once per name: the first time the screen shows it.
  void check_once(const std::string& name) {
    if (seen_.insert(name).second) check(name);
  }

  std::string shop_name() {
    const std::string scene = world().scenes().active().name;
    if (scene == profile_of(Mode::grocery).gameplay_scene) return "grocery";
    if (scene == profile_of(Mode::electronics).gameplay_scene) return "electronics";
    return "";
  }
  bool guide_running(const std::string& shop) {
    if (shop == "grocery") {
      const auto* manager = GameplayManager<Mode::grocery>::instance.get();
      return manager != nullptr && manager->guide_running();
    }
    const auto* manager = GameplayManager<Mode::electronics>::instance.get();
    return manager != nullptr && manager->guide_running();
  }

  /// After every frame of the run: the screens met for the first time are checked.
  void watch() {
    const std::string scene = world().scenes().active().name;
    if (shown("Canvas/LoadingScreen")) return check_once("loading-screen");
    if (scene == "MainMenu" && shown("Canvas/ModeSelectionPanel"))
      return check_once("menu-choose-a-shop");
    if (scene == "MainMenu" && shown("Canvas/MainMenuPanel")) return check_once("menu");
    if (scene == "PurchaseScene") return watch_drive();
    const std::string shop = shop_name();
    if (shop.empty()) return;
    if (shop != shop_) {
      shop_ = shop;
      objective_.clear();
      guide_step_ = 0;
    }
    for (const auto& [path, screen] : kShopScreens)
      if (shown(path)) return check_once(fmt::format("{}-{}", screen, shop));
    const GameObject* objective = find("HUD/Objective");
    const Text* line = objective != nullptr ? objective->get_component<Text>() : nullptr;
    if (line == nullptr || line->text.empty() || line->text == objective_) return;
    objective_ = line->text;
    // Each objective once: the till's two steps come again with every customer of the guide.
    if (!guide_running(shop)) return check_once(fmt::format("{}-{}", shop, slug(objective_)));
    if (!guide_seen_.insert(shop + objective_).second) return;
    check(fmt::format("guide-{}-{}-{}", shop, ++guide_step_, slug(objective_)));
    if (!ad_shown_) show_ad();
  }
  void watch_drive() {
    // The next checkpoint lights up while the seller still talks: a panel up is the step.
    const auto is_panel = [](std::string_view path) { return path.starts_with("Canvas/"); };
    bool panel_up = false;
    for (const auto& [path, step] : kDriveSteps)
      panel_up = panel_up || (is_panel(path) && shown(path));
    for (const auto& [path, step] : kDriveSteps) {
      if (panel_up != is_panel(path) || !shown(path) || drive_seen_.contains(path)) continue;
      drive_seen_.insert(path);
      check(fmt::format("drive-{}-{}", drive_seen_.size() - 1, step));
      return;
    }
  }
  /// A full-screen ad over the shop as it first opens, then closed again.
  void show_ad() {
    ad_shown_ = true;
    LocalAdNetwork& ads = app().session().ads();
    ASSERT_TRUE(
        put_up_an_ad(ads, FullScreenAdKind::interstitial,
                     [this](const auto& done, double limit) { return run_until(done, limit); }));
    check("shown-ad");
    ASSERT_TRUE(run_until([&] { return ads.can_close(); }, 10.0));
    run(0.1);
    check("shown-ad-closable");
    // The window's player closes it as a person does.
    click_button("AdScreen/Ad/Close");
    ASSERT_FALSE(ads.showing());
  }

  std::vector<std::string> checked_;
  std::set<std::string> seen_;
  std::set<std::string> drive_seen_;
  std::set<std::string> guide_seen_;
  std::string shop_;
  std::string objective_;
  int guide_step_ = 0;
  bool ad_shown_ = false;
};

TEST_P(WindowLayout, EveryScreenOfAFirstRunIsLaidOutForFingers) {
  player::Player player(world(), 1.0 / 60.0, 1);
  player.on_frame([this] { watch(); });
  autopilot::MoneyAudit audit;
  autopilot::RunRecord record;
  try {
    autopilot::SceneChain(player, audit, record)
        .play({Mode::grocery, Mode::electronics}, {.customers = 3});
  } catch (const player::Stuck& stuck) {
    FAIL() << "the run stopped: " << stuck.what();
  }
  // Back at the menu: its settings with the window's options beside them.
  player.click("Canvas/MainMenuPanel/Settings");
  player.run(0.3);
  check("menu-settings-and-options");

  for (const char* screen :
       {"menu", "loading-screen", "guide-grocery-1-pick-up-the-box-in-front-of-you",
        "menu-choose-a-shop", "price-panel-grocery", "till-cash-panel-grocery", "laptop-grocery",
        "pause-grocery", "loading-screen-grocery", "shown-ad", "drive-0-the-opening",
        "drive-1-walk-to-the-car", "drive-2-drive-to-the-shop", "price-panel-electronics",
        "laptop-electronics", "pause-electronics"})
    EXPECT_TRUE(std::find(checked_.begin(), checked_.end(), screen) != checked_.end())
        << "the run never showed " << screen;
  const bool keypad = std::any_of(checked_.begin(), checked_.end(), [](const std::string& s) {
    return s.rfind("card-keypad-", 0) == 0;
  });
  EXPECT_TRUE(keypad) << "no customer paid by card";
}

// A phone's wide screen, and a tablet's 4:3.
INSTANTIATE_TEST_SUITE_P(Screens, WindowLayout,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(960, 720)),
                         [](const auto& screen) {
                           return fmt::format("{}x{}", screen.param.x, screen.param.y);
                         });

}  // namespace
}  // namespace sk::test
