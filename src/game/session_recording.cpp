/*
 * Gathers the facts a recording starts from and ties the ads' clock to the world's game time.
 */
#include "game/session_recording.h"

#include <chrono>

#include "monetisation/ad_clock.h"
#include "platform/replay/folder_hash.h"
#include "platform/replay/saves_hash.h"
#include "platform/replay/state_hash.h"

namespace sk {

Recording recording_start(GameSession& session, const SessionOptions& options,
                          std::string front_end, std::string first_scene,
                          std::uint32_t hash_every) {
  Recording r;
  r.front_end = std::move(front_end);
  r.seed = options.seed;
  r.content_hash = hash_folder(resolve_content_dir(options.content_dir));
  r.start_store_hash = hash_store(session.store());
  // This is the same "saves" folder that GameSession gives to SaveGame.
  r.start_saves_hash = hash_saves(session.data_dir() / "saves");
  r.first_scene = std::move(first_scene);
  r.clock_start_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  r.hash_every = hash_every;
  return r;
}

GameClock::GameClock(World& world, std::int64_t start_ms) {
  const AdClock::time_point start{std::chrono::milliseconds(start_ms)};
  World* w = &world;
  // The source holds a plain pointer to the world, so the GameClock must be destroyed before the
  // world is. With start_ms 1000 and a game time of 2.5 seconds it reads 3500 ms.
  AdClock::set_source([start, w] {
    return start +
           std::chrono::duration_cast<AdClock::duration>(std::chrono::duration<double>(w->time()));
  });
}

GameClock::~GameClock() {
  AdClock::set_source({});
}

}  // namespace sk
