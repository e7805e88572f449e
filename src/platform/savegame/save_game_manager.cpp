/*
 * Saves a scene's objects as one JSON snapshot and puts them back, leaving the database work to
 * SnapshotDatabase. Both directions first pass save_game_for, which tells whether saving is
 * possible, then key_in, which turns the name into a database key. Saving builds the document and
 * writes its text; restoring reads, parses, upgrades and applies it, in that order. A snapshot
 * that is too large, does not parse or is refused as a whole is moved aside and becomes an Error,
 * while one with some bad entries still restores the rest.
 */
#include "platform/savegame/save_game_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/runtime/save_file.h"
#include "platform/runtime/world.h"
#include "platform/savegame/save_game.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_key.h"
#include "platform/savegame/snapshot_reader.h"
#include "platform/savegame/snapshot_upgrade.h"
#include "platform/services/json_text.h"
#include "platform/services/log.h"

namespace sk {
namespace {
using json = nlohmann::json;

// Saving being off is a normal result, not an Error: the caller gets a report with saving_off set
// and both counts zero.
SnapshotReport off_report() {
  SnapshotReport report;
  report.saving_off = true;
  return report;
}

// Invalid UTF-8 in a text field (typed by the player) must not stop the save.
std::string text_of(const json& doc) {
  return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

// Returns an Error whether or not the move works; only the wording differs. After a successful
// move the key has no row, so the next restore finds nothing instead of failing on the same text
// again.
Error keep_damaged_aside(SnapshotDatabase& snapshots, const std::string& key,
                         const std::string& problem) {
  auto aside = snapshots.set_aside(key);
  std::string message =
      aside ? fmt::format("{}; kept aside as '{}', and the scene opens without it", problem,
                          aside.value())
            : fmt::format("{}; it {}, and the scene opens without it", problem, aside.error());
  Log::error(message);
  return Error{std::move(message)};
}

// `bad` holds positions in the objects array as restore_snapshot saw it, so the array must not
// change in between. With four entries and bad = {1, 3}, entries 0 and 2 are kept, in their old
// order.
void keep_bad_entries_aside(SnapshotDatabase& snapshots, const std::string& key, json doc,
                            const std::vector<std::size_t>& bad, SnapshotReport& report) {
  // The whole snapshot goes aside for a look later; the good entries stay as the snapshot, so
  // a run that ends without saving still finds them next time.
  json& objects = doc["objects"];
  json good = json::array();
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (std::find(bad.begin(), bad.end(), i) == bad.end()) good.push_back(std::move(objects[i]));
  objects = std::move(good);
  // The copy set aside is the text still stored in the database, while the rewritten row holds
  // this document, already upgraded to the present names.
  auto aside = snapshots.set_aside_and_rewrite(key, text_of(doc));
  const std::string what =
      bad.size() == 1 ? "a bad entry" : fmt::format("{} bad entries", bad.size());
  // On failure kept_aside stays empty although left_out is set, and the row is unchanged, so the
  // next restore meets the same bad entries.
  if (!aside) {
    Log::error(fmt::format("snapshot {}: {} left out; it {}, so it is left as it is",
                           snapshots.describe(key), what, aside.error()));
    return;
  }
  report.kept_aside = aside.value();
  Log::warning(fmt::format("snapshot {}: {} left out; the whole snapshot is kept aside as '{}'",
                           snapshots.describe(key), what, aside.value()));
}
}  // namespace

SaveGame* SaveGameManager::save_game_for(std::string_view doing) {
  if (!saving_on()) {
    Log::info(fmt::format("save game: saving is off; {} nothing", doing));
    return nullptr;
  }
  SaveGame* save_game = SaveGame::find(world());
  // The warning comes once per manager, shared by saving and restoring; the null result comes
  // every time.
  if (save_game == nullptr && !warned_no_folder_) {
    Log::warning(fmt::format("save game: no save folder is set up; {} nothing", doing));
    warned_no_folder_ = true;
  }
  return save_game;
}

Result<std::string> SaveGameManager::key_in(const SaveGame& save_game, std::string_view name) {
  auto key = save_game.folder().empty() ? Result<std::string>(Error{"no save folder is set"})
                                        : snapshot_key(name);
  // Logged here, so save and restore only pass the error on.
  if (!key) Log::error("save game: " + key.error());
  return key;
}

Result<SnapshotReport> SaveGameManager::save(const SceneInfo& scene, std::string_view name) {
  SaveGame* save_game = save_game_for("saving");
  if (save_game == nullptr) return off_report();
  auto key = key_in(*save_game, name);
  if (!key) return Error{key.error()};

  BuiltSnapshot built = build_snapshot(world(), scene, warned_);
  auto written = save_game->snapshots().write(key.value(), text_of(built.doc));
  // By now write has put the body among the unsaved ones, so a restore in this run gets it
  // although the file still holds the earlier one.
  if (!written) {
    Log::error(written.error() +
               "; the earlier snapshot stays in the file, this one is kept in memory and "
               "written again with the next save");
    return Error{written.error()};
  }
  Log::info(fmt::format("save game: {} objects of '{}' saved as {}", built.objects, scene.name,
                        written.value()));
  SnapshotReport report;
  report.snapshot = key.value();
  report.objects = built.objects;
  return report;
}

Result<SnapshotReport> SaveGameManager::restore(const SceneInfo& scene) {
  return restore(scene, save_file_name_for(scene));
}

Result<SnapshotReport> SaveGameManager::restore(const SceneInfo& scene, std::string_view name) {
  SaveGame* save_game = save_game_for("restoring");
  if (save_game == nullptr) return off_report();
  auto key = key_in(*save_game, name);
  if (!key) return Error{key.error()};
  SnapshotDatabase& snapshots = save_game->snapshots();
  SnapshotReport report;
  report.snapshot = key.value();

  SnapshotRead read = snapshots.read(report.snapshot);
  // Asked after the read, because opening the database may fall back to memory and describe words
  // its answer by that.
  const std::string origin = snapshots.describe(report.snapshot);
  switch (read.outcome) {
    // A first visit to a scene ends here: a successful report with the snapshot's name and zero
    // objects.
    case SnapshotRead::Outcome::missing:
      return report;
    // The database itself failed, so nothing is moved aside; the row stays for a later attempt.
    case SnapshotRead::Outcome::unreadable: {
      std::string message =
          fmt::format("snapshot {}: {}; the scene opens without it", origin, read.problem);
      Log::error(message);
      return Error{std::move(message)};
    }
    case SnapshotRead::Outcome::oversized:
      return keep_damaged_aside(snapshots, report.snapshot,
                                fmt::format("snapshot {}: {}", origin, read.problem));
    case SnapshotRead::Outcome::read:
      break;
  }
  auto parsed = parse_json_text(read.text, kSnapshotJsonLimits);
  if (!parsed)
    return keep_damaged_aside(
        snapshots, report.snapshot,
        fmt::format("snapshot {}: not valid JSON: {}", origin, parsed.error()));
  json doc = std::move(parsed.value());
  // Changes doc in place, and must come before restore_snapshot so that former names are already
  // replaced when the fields are matched.
  upgrade_snapshot(doc, save_game->former_names());
  auto restored = restore_snapshot(world(), scene, doc, origin);
  if (!restored) return keep_damaged_aside(snapshots, report.snapshot, restored.error());

  report.objects = restored.value().restored;
  report.left_out = static_cast<int>(restored.value().bad_entries.size());
  // The good entries are in the scene by now and doc is no longer needed, so it can be moved away;
  // a failed rewrite is logged but the restore still succeeds.
  if (report.left_out > 0)
    keep_bad_entries_aside(snapshots, report.snapshot, std::move(doc), restored.value().bad_entries,
                           report);
  Log::info(fmt::format("save game: {} objects of '{}' restored from {}", report.objects,
                        scene.name, origin));
  return report;
}

}  // namespace sk
