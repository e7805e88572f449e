#include "app/desktop/ui_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include <imgui.h>

#include "app/desktop/renderer.h"
#include "interaction/on_screen_button.h"
#include "platform/bodies/camera.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/mesh_renderer.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/rect_transform.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"
#include "platform/runtime/ui/top_layer.h"

namespace sk::desktop {
namespace {

// The game's pixels count from the bottom; ImGui's from the top.
ImVec2 top_left(const ScreenRect& r, float height) {
  // The upper edge in ImGui is the largest y of the game's rectangle. On a screen 720 high, a
  // rectangle from y 600 to 700 starts at 720 - 700 = 20 and ends at 720 - 600 = 120.
  return {r.min.x, height - r.max.y};
}
ImVec2 bottom_right(const ScreenRect& r, float height) {
  return {r.max.x, height - r.min.y};
}

DrawnRect drawn_rect(ImVec2 a, ImVec2 b) {
  return {a.x, a.y, b.x, b.y};
}

ImU32 rgba(float r, float g, float b, float a = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

bool has_ui(const GameObject& object) {
  // RectTransform is left out on purpose: paint_object takes an object that has one but none of
  // these to be a panel.
  return object.get_component<Text>() != nullptr || object.get_component<Image>() != nullptr ||
         object.get_component<Button>() != nullptr || object.get_component<Slider>() != nullptr ||
         object.get_component<ScreenControl>() != nullptr;
}

bool is_ui_tree(const GameObject& object) {
  // One match anywhere below is enough, and inactive children count too. paint asks this only of
  // roots, so trees without any UI are never walked for drawing.
  if (has_ui(object) || object.get_component<RectTransform>() != nullptr) return true;
  for (const ObjectRef& child : object.children())
    if (is_ui_tree(*child)) return true;
  return false;
}

// Colours of the pictures the UI names; others get a calm colour of their own from the name.
ImU32 sprite_color(const std::string& sprite) {
  if (sprite == "level_bar" || sprite == "intro_progress") return rgba(0.30f, 0.78f, 0.35f);
  if (sprite == "loading_background") return rgba(0.10f, 0.16f, 0.24f);
  if (sprite == "main_button") return rgba(0.13f, 0.62f, 0.3f);
  // The accounts page's bars: takings green, costs red, profit blue, items amber.
  if (sprite == "takings_bar") return rgba(0.30f, 0.78f, 0.35f);
  if (sprite == "costs_bar") return rgba(0.86f, 0.3f, 0.28f);
  if (sprite == "profit_bar") return rgba(0.25f, 0.55f, 0.95f);
  if (sprite == "items_bar") return rgba(0.95f, 0.7f, 0.2f);
  // An ad reads as an ad, apart from the shop's own screens.
  if (sprite == "ad_poster") return rgba(0.36f, 0.16f, 0.52f);
  if (sprite == "ad_banner") return rgba(0.24f, 0.26f, 0.32f);
  std::uint32_t h = 2166136261u;
  for (const char c : sprite) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 360.0f;
  float r = 0, g = 0, b = 0;
  ImGui::ColorConvertHSVtoRGB(hue, 0.45f, 0.75f, r, g, b);
  return rgba(r, g, b);
}

std::string key_label(const OnScreenButton& key) {
  const std::string& path = key.control_path;
  const auto slash = path.rfind('/');
  std::string letter = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (letter == "UPARROW") letter = "^";
  if (letter == "DOWNARROW") letter = "v";
  if (letter == "LEFTARROW") letter = "<";
  if (letter == "RIGHTARROW") letter = ">";
  return letter;
}

// The products' icons: a disc of the product's colour.
std::optional<ImU32> product_color(const std::string& sprite) {
  // Names must match exactly. For any other name the empty result sends paint_object on to its
  // background or bar drawing.
  if (sprite == "apple") return rgba(0.82f, 0.1f, 0.12f);
  if (sprite == "orange") return rgba(0.98f, 0.55f, 0.08f);
  if (sprite == "pear") return rgba(0.68f, 0.8f, 0.25f);
  if (sprite == "mouse") return rgba(0.2f, 0.2f, 0.22f);
  if (sprite == "iphone") return rgba(0.08f, 0.1f, 0.2f);
  if (sprite == "handfree") return rgba(0.95f, 0.95f, 0.97f);
  return std::nullopt;
}

// What the heads-up display's numbers stand for, shown before them.
const char* caption_of(const std::string& name) {
  // The match is exact. An empty caption also means that paint_object puts no dark plate behind
  // the text.
  if (name == "Cash" || name == "Dollars") return "$ ";
  // The escapes are the UTF-8 bytes of U+26A1, the high voltage sign; the font must contain that
  // glyph for it to show.
  if (name == "Energy") return "\xe2\x9a\xa1 ";
  if (name == "Level") return "Lv ";
  if (name == "Cost") return "Cost  ";
  if (name == "Market") return "Market price  ";
  if (name == "NewPrice") return "Your price  ";
  if (name == "Profit") return "Profit  ";
  if (name == "Total") return "Total  $ ";
  return "";
}

// What a button without a text says: its name, with the keypad's and the till's money read out.
std::string button_label(const std::string& name) {
  // Gives the rest of the name after the prefix, or an empty string when the prefix is absent or
  // is the whole name. A button called just "Key" therefore falls through to the rules further
  // down.
  auto after = [&](const char* prefix) -> std::string {
    return name.rfind(prefix, 0) == 0 ? name.substr(std::char_traits<char>::length(prefix)) : "";
  };
  // "Key7" reads "7" and "KeyPoint" reads ".".
  if (const std::string digit = after("Key"); !digit.empty()) return digit == "Point" ? "." : digit;
  if (const std::string note = after("Note"); !note.empty()) return "$" + note;
  if (const std::string coin = after("Coin"); !coin.empty()) return coin + "\xc2\xa2";
  // Tabs count from zero in their names and from one on screen: "Tab0" reads "Page 1". Only a
  // single digit is accepted, as the sum works on one character.
  if (const std::string tab = after("Tab");
      tab.size() == 1 && std::isdigit(static_cast<unsigned char>(tab[0])))
    return "Page " + std::to_string(tab[0] - '0' + 1);
  // Whole names that the word splitting below would spoil or could not produce. "OK", for
  // instance, would come out as "O k".
  static const std::pair<const char*, const char*> named[] = {{"Plus", "+"},
                                                              {"Minus", "-"},
                                                              {"OK", "OK"},
                                                              {"PriceBar", "Prices"},
                                                              {"Store1Open", "More products"}};
  for (const auto& [from, to] : named)
    if (name == from) return to;
  // "AddToCart" reads "Add to cart".
  std::string words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // The first letter keeps its capital; each later capital becomes a space and a small letter.
    if (i > 0 && std::isupper(static_cast<unsigned char>(c))) {
      words += ' ';
      words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      words += c;
    }
  }
  return words;
}

// Where the player's camera shows a point of the world on the screen being painted.
struct PaintedView {
  CameraLens lens;
  glm::vec3 eye;
  glm::quat turn;
  ScreenPoint show(glm::vec3 point) const { return lens.world_to_screen_point(point, eye, turn); }
};
std::optional<PaintedView> painted_view(World& world, glm::vec2 screen) {
  Camera* camera = current_camera(world);
  if (camera == nullptr) return std::nullopt;
  CameraLens lens = camera->lens();
  lens.set_screen_size(screen);
  return PaintedView{lens, camera->game_object().position(), camera->game_object().rotation()};
}
// Calls `paint` on every active object of the shown scenes, parents before their children.
template <class Paint>
void for_each_shown(World& world, const Paint& paint) {
  auto visit = [&](auto& self, const GameObject& object) -> void {
    if (!object.active_self()) return;
    paint(object);
    for (const ObjectRef& child : object.children()) self(self, *child);
  };
  for (const SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene)) visit(visit, *root);
}

}  // namespace

void UiPainter::paint(World& world, glm::vec2 pixels, float dp, DrawnLayout& drawn) {
  list_ = ImGui::GetBackgroundDrawList();
  drawn_ = &drawn;
  screen_ = pixels;
  dp_ = dp;
  paint_labels(world);
  paint_off_screen_markers(world);
  for (const SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene))
      if (root->active_self() && is_ui_tree(*root)) paint_object(*root, 0);
  // Set aside on the way, the top layers go over everything else, the highest last. A layer
  // met while painting one goes after it, as it is nested in it.
  std::stable_sort(on_top_.begin(), on_top_.end(), [](const auto& a, const auto& b) {
    const GameObject* x = a.first.get();
    const GameObject* y = b.first.get();
    return (x != nullptr ? top_layer_order(*x) : 0) < (y != nullptr ? top_layer_order(*y) : 0);
  });
  for (std::size_t i = 0; i < on_top_.size(); ++i)
    if (const GameObject* top = on_top_[i].first.get()) paint_object(*top, on_top_[i].second, true);
  on_top_.clear();
  // A finger on nothing on the walking half is the stick; the controls on it come first.
  const bool right = touch_router_of(world).sticks().left_handed;
  const float half = pixels.x * 0.5f;
  drawn.add(DrawnPart::Kind::stick, {right ? half : 0.0f, 0.0f, right ? pixels.x : half, pixels.y},
            "walking stick");
}

void UiPainter::paint_text(ImFont* font, float size, ImVec2 at, unsigned int color,
                           const std::string& text, const GameObject& object) {
  const ImVec2 t = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  list_->AddText(font, size, at, color, text.c_str());
  drawn_->add(DrawnPart::Kind::text, {at.x, at.y, at.x + t.x, at.y + t.y}, object.ref(), text);
}

void UiPainter::paint_object(const GameObject& object, int depth, bool top_layer) {
  if (!object.active_self()) return;
  if (!top_layer && object.get_component<TopLayer>() != nullptr) {
    on_top_.emplace_back(object.ref(), depth);
    return;
  }
  const ScreenRect rect = screen_rect_of(object, screen_);
  const ImVec2 a = top_left(rect, screen_.y), b = bottom_right(rect, screen_.y);
  const float height = rect.size().y;
  const float rounding = std::min(12.0f * dp_, height * 0.3f);
  const auto* text = object.get_component<Text>();
  const auto* image = object.get_component<Image>();
  const auto* button = object.get_component<Button>();
  const auto* slider = object.get_component<Slider>();
  const auto* key = object.get_component<OnScreenButton>();
  const bool full_screen = rect.size().x >= screen_.x - 1.0f && rect.size().y >= screen_.y - 1.0f;

  bool has_children = false;
  for (const ObjectRef& child : object.children())
    has_children = has_children || child->active_self();
  if (!has_ui(object) && object.get_component<RectTransform>() != nullptr && has_children) {
    // A panel: its rectangle behind its elements, opaque, so what lies under it does not show
    // through its words.
    if (full_screen)
      drawn_->cover_all();
    else
      drawn_->hide_under(drawn_rect(a, b));
    drawn_->add(DrawnPart::Kind::element, drawn_rect(a, b), object.ref(), {});
    list_->AddRectFilled(a, b, full_screen ? rgba(0.09f, 0.13f, 0.2f) : rgba(0.08f, 0.1f, 0.16f),
                         full_screen ? 0.0f : rounding);
    if (!full_screen) list_->AddRect(a, b, rgba(1, 1, 1, 0.25f), rounding, 0, 2.0f * dp_);
  }
  if (image != nullptr && !image->sprite.empty()) {
    const float fill = image->fill_amount();
    if (full_screen && !product_color(image->sprite)) drawn_->cover_all();
    const bool crosshair = image->sprite == "crosshair";
    drawn_->add(crosshair ? DrawnPart::Kind::aim : DrawnPart::Kind::element, drawn_rect(a, b),
                object.ref(), {});
    if (crosshair) {
      // A ring with a dot, dark-edged so it reads on the light walls and the dark floor alike.
      const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      const float r = std::min(b.x - a.x, b.y - a.y) * 0.35f;
      list_->AddCircle(c, r, rgba(0, 0, 0, 0.7f), 24, 5.0f * dp_);
      list_->AddCircle(c, r, rgba(1, 1, 1, 0.95f), 24, 2.5f * dp_);
      list_->AddCircleFilled(c, 3.5f * dp_, rgba(0, 0, 0, 0.7f), 12);
      list_->AddCircleFilled(c, 2.0f * dp_, rgba(1, 1, 1, 0.95f), 12);
    } else if (const std::optional<ImU32> product = product_color(image->sprite)) {
      const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      const float r = std::min(b.x - a.x, b.y - a.y) * 0.42f;
      list_->AddCircleFilled(c, r, *product, 32);
      list_->AddCircleFilled(ImVec2(c.x - r * 0.35f, c.y - r * 0.35f), r * 0.25f,
                             rgba(1, 1, 1, 0.45f), 16);
      list_->AddCircle(c, r, rgba(1, 1, 1, 0.7f), 32, 2.0f * dp_);
    } else if (full_screen) {
      list_->AddRectFilled(a, b, sprite_color(image->sprite));
    } else {
      list_->AddRectFilled(a, b, rgba(0, 0, 0, 0.45f), rounding);
      list_->AddRectFilled(a, ImVec2(a.x + (b.x - a.x) * fill, b.y), sprite_color(image->sprite),
                           rounding);
    }
  }
  if (button != nullptr) {
    const bool live = button->interactable && button->enabled();
    drawn_->add(live ? DrawnPart::Kind::control : DrawnPart::Kind::element, drawn_rect(a, b),
                object.ref(), {});
    // A button with a picture of its own (a page's main action) is filled with its colour.
    const ImU32 fill = image != nullptr && !image->sprite.empty() ? sprite_color(image->sprite)
                                                                  : rgba(0.16f, 0.47f, 0.85f);
    list_->AddRectFilled(a, b, live ? fill : rgba(0.35f, 0.38f, 0.42f), rounding);
    list_->AddRect(a, b, rgba(1, 1, 1, 0.5f), rounding, 0, 1.5f * dp_);
    // A button without a text of its own or below it is named by its object.
    bool labelled = text != nullptr;
    for (const ObjectRef& child : object.children())
      labelled = labelled || child->get_component<Text>() != nullptr;
    if (!labelled) {
      const std::string label = button_label(object.name());
      float size = std::min(height * 0.5f, 40.0f * dp_);
      ImVec2 t = fonts_.bold->CalcTextSizeA(size, FLT_MAX, 0.0f, label.c_str());
      if (t.x > (b.x - a.x) * 0.9f) {
        size *= (b.x - a.x) * 0.9f / t.x;
        t = fonts_.bold->CalcTextSizeA(size, FLT_MAX, 0.0f, label.c_str());
      }
      paint_text(fonts_.bold, size, ImVec2((a.x + b.x - t.x) * 0.5f, (a.y + b.y - t.y) * 0.5f),
                 rgba(1, 1, 1), label, object);
    }
  }
  if (key != nullptr) {
    drawn_->add(key->enabled() ? DrawnPart::Kind::control : DrawnPart::Kind::element,
                drawn_rect(a, b), object.ref(), {});
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    list_->AddCircleFilled(c, r, rgba(0.1f, 0.1f, 0.12f, 0.55f), 40);
    list_->AddCircle(c, r, rgba(1, 1, 1, 0.8f), 40, 3.0f * dp_);
    const std::string letter = key_label(*key);
    const float big = r * 0.8f;
    const ImVec2 t = fonts_.bold->CalcTextSizeA(big, FLT_MAX, 0.0f, letter.c_str());
    paint_text(fonts_.bold, big, ImVec2(c.x - t.x * 0.5f, c.y - t.y * 0.62f), rgba(1, 1, 1), letter,
               object);
    const std::string& caption = key->caption.empty() ? object.name() : key->caption;
    const float small = std::max(14.0f * dp_, r * 0.28f);
    const ImVec2 n = fonts_.regular->CalcTextSizeA(small, FLT_MAX, 0.0f, caption.c_str());
    paint_text(fonts_.regular, small, ImVec2(c.x - n.x * 0.5f, c.y + r * 0.35f),
               rgba(1, 1, 1, 0.85f), caption, object);
  }
  if (slider != nullptr) {
    drawn_->add(slider->interactable && slider->enabled() ? DrawnPart::Kind::control
                                                          : DrawnPart::Kind::element,
                drawn_rect(a, b), object.ref(), {});
    const float span = slider->max_value() - slider->min_value();
    const float t = span > 0.0f ? (slider->value() - slider->min_value()) / span : 0.0f;
    const float mid = (a.y + b.y) * 0.5f, track = std::max(6.0f * dp_, height * 0.25f);
    list_->AddRectFilled(ImVec2(a.x, mid - track * 0.5f), ImVec2(b.x, mid + track * 0.5f),
                         rgba(0, 0, 0, 0.5f), track * 0.5f);
    const float x = a.x + (b.x - a.x) * t;
    list_->AddRectFilled(ImVec2(a.x, mid - track * 0.5f), ImVec2(x, mid + track * 0.5f),
                         rgba(0.98f, 0.75f, 0.18f), track * 0.5f);
    // The knob is a finger's width: 48 dp where the slider is that tall.
    const float knob = std::min(std::max(12.0f * dp_, height * 0.5f), 24.0f * dp_);
    list_->AddCircleFilled(ImVec2(x, mid), knob, rgba(1, 1, 1), 32);
    if (slider->interactable && slider->enabled())
      drawn_->add(DrawnPart::Kind::control, {x - knob, mid - knob, x + knob, mid + knob},
                  object.ref(), {});
  }
  if (text != nullptr && !text->text.empty()) {
    // As large as fits: most of the height, shrunk until the widest line fits the width.
    ImFont* font =
        button != nullptr || depth <= 1 || object.name() == "Title" ? fonts_.bold : fonts_.regular;
    float size = std::clamp(height * 0.55f, 14.0f * dp_, 64.0f * dp_);
    std::string caption = caption_of(object.name());
    if (!caption.empty() && button == nullptr && image == nullptr && depth <= 1)
      list_->AddRectFilled(a, b, rgba(0.05f, 0.07f, 0.12f, 0.6f), rounding);
    const std::string shown = caption + text->text;
    const char* s = shown.c_str();
    ImVec2 t = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s);
    const float room = std::max(1.0f, (b.x - a.x) * 0.94f);
    if (t.x > room) {
      size = std::max(12.0f * dp_, size * room / t.x);
      t = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s);
    }
    const ImVec2 at((a.x + b.x - t.x) * 0.5f, (a.y + b.y - t.y) * 0.5f);
    // The words over the crosshair sit on whatever is in view: a dark pill keeps them read.
    if (object.name() == "AimHint") {
      list_->AddRectFilled(ImVec2(at.x - 12.0f * dp_, at.y - 3.0f * dp_),
                           ImVec2(at.x + t.x + 12.0f * dp_, at.y + t.y + 3.0f * dp_),
                           rgba(0.05f, 0.07f, 0.12f, 0.72f), (t.y + 6.0f * dp_) * 0.5f);
    } else if (caption.empty() && button == nullptr && image == nullptr && depth <= 1) {
      // A line of its own over the world (the objective) gets a backing of its size, so the
      // shelves and fruit behind it do not run through its letters.
      const float pad = 6.0f * dp_;
      list_->AddRectFilled(ImVec2(at.x - pad * 2.0f, at.y - pad),
                           ImVec2(at.x + t.x + pad * 2.0f, at.y + t.y + pad),
                           rgba(0.05f, 0.07f, 0.12f, 0.6f), pad);
    }
    list_->AddText(font, size, ImVec2(at.x + 1.5f * dp_, at.y + 1.5f * dp_), rgba(0, 0, 0, 0.6f),
                   s);
    paint_text(font, size, at, rgba(1, 1, 1), shown, object);
  }
  for (const ObjectRef& child : object.children()) paint_object(*child, depth + 1);
}

void UiPainter::paint_labels(World& world) {
  const std::optional<PaintedView> view = painted_view(world, screen_);
  if (!view) return;
  for_each_shown(world, [&](const GameObject& object) {
    const auto* label = object.get_component<WorldLabel>();
    if (label == nullptr || label->text.empty()) return;
    const ScreenPoint p = view->show(object.position());
    if (!p.in_front() || p.depth >= 25.0f) return;
    const float size = std::clamp(screen_.y * 0.06f / p.depth, 12.0f * dp_, 44.0f * dp_);
    std::string shown = label->text;
    const Color& c = label->color;
    if (change_marks_ && c.g > c.r + 0.25f && c.g > c.b + 0.25f) shown += " \xe2\x9c\x93";
    if (change_marks_ && c.r > c.g + 0.25f && c.r > c.b + 0.25f) shown += " \xe2\x9c\x97";
    const char* text = shown.c_str();
    const ImVec2 t = fonts_.bold->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
    const ImVec2 at(p.pixel.x - t.x * 0.5f, screen_.y - p.pixel.y - t.y * 0.5f);
    if (at.x + t.x < 0.0f || at.y + t.y < 0.0f || at.x > screen_.x || at.y > screen_.y) return;
    const ImVec2 from(at.x - 4 * dp_, at.y - 2 * dp_),
        to(at.x + t.x + 4 * dp_, at.y + t.y + 2 * dp_);
    // A label that fades (the "+4.62" of a payment) fades with its backing.
    list_->AddRectFilled(from, to, rgba(0.05f, 0.05f, 0.08f, 0.7f * c.a), 4.0f * dp_);
    drawn_->add(DrawnPart::Kind::world_label, drawn_rect(from, to), object.ref(), label->text);
    list_->AddText(fonts_.bold, size, at, rgba(c.r, c.g, c.b, c.a), text);
  });
}

void UiPainter::paint_off_screen_markers(World& world) {
  const std::optional<PaintedView> view = painted_view(world, screen_);
  if (!view) return;
  const glm::vec2 middle = screen_ * 0.5f;
  // On a ring round the middle of the screen, clear of the HUD in its corners and edges.
  const float ring = std::min(screen_.x, screen_.y) * 0.3f;
  for_each_shown(world, [&](const GameObject& object) {
    // The guide's and the drive's arrows are drawn with the marker look.
    const auto* mesh = object.get_component<MeshRenderer>();
    if (mesh == nullptr || mesh->material.name != "Marker" || object.name() == "Spot") return;
    const ScreenPoint p = view->show(object.position());
    if (p.in_front() && p.pixel.x >= 0.0f && p.pixel.y >= 0.0f && p.pixel.x <= screen_.x &&
        p.pixel.y <= screen_.y)
      return;
    // Behind the camera the projection mirrors: the way to turn is the other side.
    glm::vec2 way = p.pixel - middle;
    if (!p.in_front()) way = -way;
    if (glm::length(way) < 1.0f) way = {0.0f, -1.0f};
    way = glm::normalize(way);
    const glm::vec2 tip = middle + way * ring;
    const glm::vec2 side(-way.y, way.x);
    const float size = 22.0f * dp_;
    // ImGui counts from the top; the game's pixels from the bottom.
    auto at = [&](glm::vec2 q) { return ImVec2(q.x, screen_.y - q.y); };
    const ImVec2 disc = at(tip - way * size * 0.6f);
    const float r = size * 1.15f;
    list_->AddCircleFilled(disc, r, rgba(0.05f, 0.05f, 0.08f, 0.6f), 32);
    drawn_->add(DrawnPart::Kind::element, {disc.x - r, disc.y - r, disc.x + r, disc.y + r},
                object.ref(), {});
    // Narrow, so it reads as pointing one way: a triangle near equilateral points three ways.
    list_->AddTriangleFilled(
        at(tip + way * size * 0.5f), at(tip - way * size * 1.1f + side * size * 0.5f),
        at(tip - way * size * 1.1f - side * size * 0.5f), rgba(1.0f, 0.72f, 0.1f));
  });
}

}  // namespace sk::desktop
