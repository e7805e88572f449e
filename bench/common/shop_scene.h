#pragma once
// The shipped grocery shop as the benchmarks play it: a game session on a store in a scratch
// folder, opened after the guide, and brought to an idle or a busy state through the same
// input a player uses.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/bare_physics.h"
#include "game/game_session.h"

namespace sk::bench {

class ShopScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// A fresh install in a new scratch folder, the guide over, the gameplay scene open.
  ShopScene();
  ~ShopScene();
  ShopScene(const ShopScene&) = delete;
  ShopScene& operator=(const ShopScene&) = delete;

  /// The shop closed and empty, the player standing still: nothing moves.
  void make_idle();
  /// The shop open with 48 items on its four shelves, `boxes` delivery boxes on the floor, the
  /// player at the till and three customers in the shop.
  void make_busy(int boxes);
  /// The same shop with the player on the floor instead, walking from shelf to box and
  /// looking at each, the view ray cast every frame.
  void make_walking(int boxes);
  /// The player's input for the coming frame at the till: a finger on an item lying on the
  /// counter every half second, lifted the frame after, so the items are scanned one by one.
  void work_the_till();
  /// The walking player's next step: a second on the way to the next shelf or box, looking at
  /// it, then a second standing and looking.
  void walk_the_floor();

  void frame() { world().tick(kFrame); }
  void run(double seconds);
  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  /// Customers in the shop now.
  std::size_t customers() const;
  /// The view ray the walking player's camera casts each frame; none while the player stands
  /// at the till, where that camera is switched off.
  std::optional<ViewLine> view() const;
  /// The rays the frame just played cast: the view ray, and the tap's if a finger came down.
  FrameRays rays();

 private:
  void open_shop(int items_per_shelf);
  void look(glm::vec3 eye, glm::vec3 target);
  void tap(glm::vec3 point);
  glm::vec2 pixel_of(glm::vec3 point);
  void stock_the_floor(int boxes);
  void wait_for_customers();
  void aim(glm::vec3 eye, glm::vec3 target);

  std::filesystem::path folder_;
  std::unique_ptr<GameSession> session_;
  int till_countdown_ = 0;
  bool finger_down_ = false;
  glm::vec2 finger_{0.0f};
  std::optional<ViewLine> tap_;
  // The walk: where the player looks from and at, in turn.
  std::vector<std::pair<glm::vec3, glm::vec3>> stands_;
  std::size_t stand_ = 0;
  int walk_frame_ = 0;
};

}  // namespace sk::bench
