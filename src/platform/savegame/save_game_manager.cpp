#include "platform/savegame/save_game_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/runtime/save_file.h"
#include "platform/runtime/world.h"
#include "platform/savegame/save_game.h"
#include "platform/savegame/snapshot_file.h"
#include "platform/savegame/snapshot_reader.h"
#include "platform/services/log.h"
#include "platform/store/damaged_file.h"

namespace sk {
namespace {
using json = nlohmann::json;

SnapshotReport off_report() {
  SnapshotReport report;
  report.saving_off = true;
  return report;
}

// Invalid UTF-8 in a text field (typed by the player) must not stop the save.
std::string text_of(const json& doc) {
  return doc.dump(2, ' ', false, json::error_handler_t::replace);
}
Error keep_damaged_aside(const std::filesystem::path& file, const std::string& problem) {
  const SetAside aside = set_aside_damaged(file);
  std::string message =
      aside.aside.empty()
          ? fmt::format("{}; it {}, and the scene opens without it", problem, aside.error)
          : fmt::format("{}; kept aside as {}, and the scene opens without it", problem,
                        aside.aside.string());
  Log::error(message);
  return Error{std::move(message)};
}

void keep_bad_entries_aside(const std::filesystem::path& file, json doc,
                            const std::vector<std::size_t>& bad, SnapshotReport& report) {
  // The whole file goes aside for a look later; the good entries stay as the snapshot, so a
  // run that ends without saving still finds them next time.
  const SetAside aside = set_aside_damaged(file);
  if (aside.aside.empty()) {
    Log::error(fmt::format("snapshot {}: {}; left as it is", file.string(), aside.error));
    return;
  }
  report.kept_aside = aside.aside;
  json& objects = doc["objects"];
  json good = json::array();
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (std::find(bad.begin(), bad.end(), i) == bad.end()) good.push_back(std::move(objects[i]));
  objects = std::move(good);
  auto written = write_snapshot_file(file, text_of(doc));
  const std::string what =
      bad.size() == 1 ? "a bad entry" : fmt::format("{} bad entries", bad.size());
  Log::warning(
      fmt::format("snapshot {}: {} left out; the file is kept aside as {}{}", file.string(), what,
                  aside.aside.string(),
                  written ? "" : "; the rest could not be written back: " + written.error()));
}
}  // namespace

const SaveGame* SaveGameManager::save_game_for(std::string_view doing) {
  if (!saving_on()) {
    Log::info(fmt::format("save game: saving is off; {} nothing", doing));
    return nullptr;
  }
  const SaveGame* save_game = SaveGame::find(world());
  if (save_game == nullptr && !warned_no_folder_) {
    Log::warning(fmt::format("save game: no save folder is set up; {} nothing", doing));
    warned_no_folder_ = true;
  }
  return save_game;
}

Result<std::filesystem::path> SaveGameManager::file_in(const SaveGame& save_game,
                                                       std::string_view file_name) {
  auto path = snapshot_path(save_game.folder(), file_name);
  if (!path) Log::error("save game: " + path.error());
  return path;
}

Result<SnapshotReport> SaveGameManager::save(const SceneInfo& scene, std::string_view file_name) {
  const SaveGame* save_game = save_game_for("saving");
  if (save_game == nullptr) return off_report();
  auto path = file_in(*save_game, file_name);
  if (!path) return Error{path.error()};

  BuiltSnapshot built = build_snapshot(world(), scene, warned_);
  auto written = write_snapshot_file(path.value(), text_of(built.doc));
  if (!written) {
    Log::error(written.error() + "; the earlier snapshot stays");
    return Error{written.error()};
  }
  Log::info(fmt::format("save game: {} objects of '{}' saved to {}", built.objects, scene.name,
                        path.value().string()));
  SnapshotReport report;
  report.file = path.value();
  report.objects = built.objects;
  return report;
}

Result<SnapshotReport> SaveGameManager::restore(const SceneInfo& scene) {
  return restore(scene, save_file_name_for(scene));
}

Result<SnapshotReport> SaveGameManager::restore(const SceneInfo& scene,
                                                std::string_view file_name) {
  const SaveGame* save_game = save_game_for("restoring");
  if (save_game == nullptr) return off_report();
  auto path = file_in(*save_game, file_name);
  if (!path) return Error{path.error()};
  SnapshotReport report;
  report.file = path.value();
  const std::string name = report.file.string();

  SnapshotRead read = read_snapshot_file(report.file);
  switch (read.outcome) {
    case SnapshotRead::Outcome::missing:
      return report;
    case SnapshotRead::Outcome::unreadable: {
      std::string message =
          fmt::format("snapshot {}: {}; the scene opens without it", name, read.problem);
      Log::error(message);
      return Error{std::move(message)};
    }
    case SnapshotRead::Outcome::oversized:
      return keep_damaged_aside(report.file, fmt::format("snapshot {}: {}", name, read.problem));
    case SnapshotRead::Outcome::read:
      break;
  }
  json doc = json::parse(read.text, nullptr, false);
  if (doc.is_discarded())
    return keep_damaged_aside(report.file, fmt::format("snapshot {}: not valid JSON", name));
  auto restored = restore_snapshot(world(), scene, doc, name);
  if (!restored) return keep_damaged_aside(report.file, restored.error());

  report.objects = restored.value().restored;
  report.left_out = static_cast<int>(restored.value().bad_entries.size());
  if (report.left_out > 0)
    keep_bad_entries_aside(report.file, std::move(doc), restored.value().bad_entries, report);
  Log::info(fmt::format("save game: {} objects of '{}' restored from {}", report.objects,
                        scene.name, name));
  return report;
}

}  // namespace sk
