// Crash at any moment: plays the autopilot on a data folder and kills it with SIGKILL at
// random (seeded) moments: in the first milliseconds, while the files are made or reopened,
// while the store and the saves are written, anywhere in a day. The game is first stopped
// where it stands (SIGSTOP), so what it had committed at that instant can be read through
// SQLite as another process sees it (where it holds a lock or left a journal a reader may not
// replay, through a copy of its files recovered as the next start recovers them); then it is
// killed there. Each kill must leave:
// - every committed write there: the files as the next process reopens them hold exactly
//   what was committed at the kill, in the store and in the saves; or that and the one write
//   the game was in the middle of, when its frames were in the log but not yet in the log's
//   index (a commit that had not returned, kept whole);
// - files that open and pass SQLite's integrity check;
// - a game that goes on: the next run opens the folder without setting a file aside, logs no
//   error, loads the cash and the level that were stored, and a run that gets to its end
//   exits 0 (the money audit clean).
// A fresh folder every few kills; failures are kept with their folder and logs.
//
//   crash_harness --runner build/default/app/storekeeper-headless --kills 1000 [--seed N]
//                 [--work DIR] [--customers N] [--fresh-every N] [--probe-every N]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "crash/database_dump.h"
#include "crash/dump_comparison.h"
#include "crash/file_events.h"
#include "crash/log_position.h"
#include "crash/runner_process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

struct Options {
  std::string runner;
  int kills = 1000;
  std::uint64_t seed = 1;
  fs::path work;
  int customers = 100;
  int fresh_every = 10;
  int probe_every = 5;
};

// The harness's own seeded generator (splitmix64): the same seed gives the same moments.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  /// In [lo, hi].
  long between(long lo, long hi) {
    return lo + static_cast<long>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state_;
};

bool parse_number(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= 0;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const char* value = argv[++i];
    long n = 0;
    if (arg == "--runner") {
      o.runner = value;
    } else if (arg == "--work") {
      o.work = value;
    } else if (!parse_number(value, n)) {
      return std::nullopt;
    } else if (arg == "--kills") {
      o.kills = static_cast<int>(n);
    } else if (arg == "--seed") {
      o.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--customers") {
      o.customers = static_cast<int>(n);
    } else if (arg == "--fresh-every") {
      o.fresh_every = static_cast<int>(std::max(1L, n));
    } else if (arg == "--probe-every") {
      o.probe_every = static_cast<int>(n);
    } else {
      return std::nullopt;
    }
  }
  if (o.runner.empty()) return std::nullopt;
  return o;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The copies of damaged files anywhere in the folder.
std::set<std::string> set_aside_files(const fs::path& folder) {
  std::set<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().find(".damaged-") != std::string::npos)
      found.insert(fs::relative(it->path(), folder).string());
  return found;
}

// The game's error lines in a run's log.
std::vector<std::string> error_lines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("error: ", 0) == 0) lines.push_back(line);
  return lines;
}

// Why a run stopped, as its log says (the autopilot's "STOPPED ..." line), for the failure.
std::string stop_reason(const fs::path& log) {
  std::istringstream in(read_text(log));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("STOPPED", 0) == 0) return ": " + line;
  return {};
}

// The HUD's line `name: value` in an idle run's output.
std::string hud_line(const std::string& output, const std::string& name) {
  const std::size_t at = output.find(name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 2;
  return output.substr(from, output.find('\n', from) - from);
}

// "float 12.5" as the HUD shows cash ("12.50"), "int 3" as the level ("3").
std::string as_shown(const std::string& stored) {
  const std::size_t space = stored.find(' ');
  if (space == std::string::npos) return stored;
  const std::string type = stored.substr(0, space);
  const std::string value = stored.substr(space + 1);
  if (type == "float") return fmt::format("{:.2f}", static_cast<float>(std::stod(value)));
  return value;
}

enum class Kind { start, files, writes, anytime, saves };
constexpr const char* kKindNames[] = {"in the first 150 ms", "at one of the first 16 file changes",
                                      "at a later write", "anywhere in the first 2.5 s",
                                      "while the saves are written"};

struct Figures {
  int kills = 0;
  int finished = 0;      // runs that reached their end before their moment
  int compared = 0;      // kills whose committed state was read and compared
  int unread = 0;        // kills where the committed state could not be read at all
  int locked = 0;        // files read through a recovered copy: the stopped game held a lock
  int journal_left = 0;  // the same, for a journal a reader may not replay
  int in_flight = 0;     // kills that kept the one commit the game was in the middle of
  int probes = 0;
  int failures = 0;
  std::map<Kind, int> by_kind;
  std::map<std::string, int> at_change;   // the file change the game was stopped at
  std::map<std::string, int> files_then;  // which files existed at the kill
};

class Harness {
 public:
  explicit Harness(Options options) : o_(std::move(options)), random_(o_.seed) {}

  int run();

 private:
  void fresh_folder();
  void one_kill();
  void fail(const std::string& why, const fs::path& log);
  void check_run_log(const fs::path& log);
  void probe(const std::string& store_dump);
  std::vector<std::string> runner_args(bool idle, const fs::path& folder);

  Options o_;
  Random random_;
  Figures f_;
  fs::path data_;
  fs::path scratch_;
  int folder_number_ = 0;
  int runs_in_folder_ = 0;
  int kills_at_fresh_folder_ = 0;
  std::set<std::string> aside_;
};

std::vector<std::string> Harness::runner_args(bool idle, const fs::path& folder) {
  if (idle)
    return {o_.runner,   "--idle", "--mode",     "grocery",
            "--seconds", "0",      "--data-dir", folder.string()};
  return {o_.runner,       "--data-dir",
          folder.string(), "--quiet",
          "--customers",   std::to_string(o_.customers),
          "--seed",        std::to_string(random_.between(1, 1 << 30))};
}

void Harness::fresh_folder() {
  std::error_code error;
  if (!data_.empty()) fs::remove_all(data_, error);
  data_ = o_.work / fmt::format("data-{}", ++folder_number_);
  fs::remove_all(data_, error);
  fs::create_directories(data_);
  runs_in_folder_ = 0;
  kills_at_fresh_folder_ = f_.kills;
  aside_.clear();
}

void Harness::fail(const std::string& why, const fs::path& log) {
  ++f_.failures;
  const fs::path kept = o_.work / "failures" / fmt::format("kill-{}", f_.kills);
  std::error_code error;
  fs::create_directories(kept, error);
  std::string not_kept = error ? error.message() : "";
  for (const auto& [from, to] : {std::pair{data_, kept / "data"}, {scratch_, kept / "scratch"}}) {
    fs::copy(from, to, fs::copy_options::recursive, error);
    if (error) not_kept += " " + from.string() + ": " + error.message();
  }
  fs::copy_file(log, kept / "run.log", fs::copy_options::overwrite_existing, error);
  std::ofstream(kept / "why.txt") << why << "\n" << not_kept << "\n";
  if (!not_kept.empty()) std::fprintf(stderr, "  could not keep all of it:%s\n", not_kept.c_str());
  std::fprintf(stderr, "FAILURE at kill %d: %s (kept in %s)\n", f_.kills, why.c_str(),
               kept.c_str());
}

// A run that went on after a kill: nothing set aside, no error logged.
void Harness::check_run_log(const fs::path& log) {
  for (const std::string& line : error_lines(read_text(log)))
    fail("the game logged an error: " + line, log);
  for (const std::string& file : set_aside_files(data_))
    if (aside_.insert(file).second) fail("a file was set aside as damaged: " + file, log);
}

// A copy of the folder opened by the game's idle runner: it must show the stored cash and level.
void Harness::probe(const std::string& store_dump) {
  const auto cash = sk::crash::stored_value(store_dump, "Totalcash");
  const auto level = sk::crash::stored_value(store_dump, "levelno");
  if (!cash && !level) return;
  ++f_.probes;
  const fs::path copy = scratch_ / "probe";
  std::error_code error;
  fs::remove_all(copy, error);
  fs::copy(data_, copy, fs::copy_options::recursive, error);
  const fs::path log = scratch_ / "probe.log";
  sk::crash::RunnerProcess idle(runner_args(true, copy), log);
  const int status = idle.wait();
  const std::string out = read_text(log);
  if (status != 0) return fail(fmt::format("the idle runner exited {} on the folder", status), log);
  if (cash && hud_line(out, "cash") != as_shown(*cash))
    fail(fmt::format("the game shows cash {} where {} was stored", hud_line(out, "cash"),
                     as_shown(*cash)),
         log);
  if (level && hud_line(out, "level") != as_shown(*level))
    fail(fmt::format("the game shows level {} where {} was stored", hud_line(out, "level"),
                     as_shown(*level)),
         log);
}

void Harness::one_kill() {
  // A run that ends before its moment is no kill: the folder stays until enough kills.
  if (data_.empty() || f_.kills - kills_at_fresh_folder_ >= o_.fresh_every) fresh_folder();
  const auto kind = static_cast<Kind>(random_.between(0, 4));
  const fs::path log = scratch_ / "run.log";
  sk::crash::FileEvents events(data_);
  sk::crash::RunnerProcess game(runner_args(false, data_), log);
  ++runs_in_folder_;

  // Up to the moment.
  std::string change = "no file change";
  if (kind == Kind::start || kind == Kind::anytime) {
    const auto deadline =
        game.started() + std::chrono::milliseconds(kind == Kind::start ? random_.between(0, 150)
                                                                       : random_.between(0, 2500));
    while (auto seen = events.next(deadline, game.exit_fd())) change = "after " + *seen;
  } else {
    // The saves are written seldom (leaving or pausing a shop): one of the first changes to
    // them in the run, counted alone.
    long count = kind == Kind::files    ? random_.between(1, 16)
                 : kind == Kind::writes ? random_.between(17, 2000)
                                        : random_.between(1, 4);
    const auto deadline = game.started() + 60s;
    while (count > 0) {
      auto seen = events.next(deadline, game.exit_fd());
      if (!seen) break;
      if (kind == Kind::saves && seen->rfind("saves", 0) != 0) continue;
      change = *seen;
      --count;
    }
  }

  const fs::path store = data_ / "store.sqlite3";
  const fs::path saves = data_ / "saves" / "saves.sqlite3";
  if (!game.stop()) {
    ++f_.finished;
    const int status = game.wait();
    if (status != 0)
      fail(fmt::format("a run that reached its end exited {}{}", status, stop_reason(log)), log);
    check_run_log(log);
    return;
  }
  ++f_.kills;
  ++f_.by_kind[kind];
  ++f_.at_change[kind == Kind::start || kind == Kind::anytime ? "(a moment in time)" : change];
  std::string files;
  for (const char* name :
       {"store.sqlite3", "store.sqlite3-wal", "saves/saves.sqlite3", "saves/saves.sqlite3-wal"}) {
    std::error_code error;
    if (fs::exists(data_ / name, error)) files += files.empty() ? name : std::string(" ") + name;
  }
  ++f_.files_then[files.empty() ? "(none yet)" : files];

  // What the stopped game had committed, as another process reads it now.
  const auto store_index = sk::crash::read_index_header(store);
  const auto saves_index = sk::crash::read_index_header(saves);
  const sk::crash::DatabaseDump store_before =
      sk::crash::dump_committed(store, scratch_ / "s-stopped");
  const sk::crash::DatabaseDump saves_before =
      sk::crash::dump_committed(saves, scratch_ / "v-stopped");
  game.kill();
  check_run_log(log);

  const sk::crash::DatabaseDump store_after = sk::crash::dump_as_reopened(store, scratch_ / "s");
  const sk::crash::DatabaseDump saves_after = sk::crash::dump_as_reopened(saves, scratch_ / "v");
  const std::string why_here = fmt::format("{}, {}", kKindNames[static_cast<int>(kind)], change);
  bool read_both = true;
  for (const auto& [name, before, after, folder, index] :
       {std::tuple{"store", &store_before, &store_after, "s", &store_index},
        std::tuple{"saves", &saves_before, &saves_after, "v", &saves_index}}) {
    if (!after->error.empty()) {
      fail(
          fmt::format("the {} does not open after the kill ({}): {}", name, why_here, after->error),
          log);
      continue;
    }
    const fs::path file = std::string(name) == "store" ? store : saves;
    if (const std::string ok = sk::crash::integrity_of_copy(file, scratch_ / folder); ok != "ok")
      fail(fmt::format("the {} fails its integrity check after the kill ({}): {}", name, why_here,
                       ok),
           log);
    if (!before->error.empty()) {
      read_both = false;
      fail(fmt::format("the {} could not be read before the kill ({}): {}", name, why_here,
                       before->error),
           log);
      continue;
    }
    if (before->read_from_copy) ++(before->busy ? f_.locked : f_.journal_left);
    if (before->text != after->text && commit_in_flight(*index, sk::crash::read_log_frames(file)) &&
        sk::crash::rows_differing(before->text, after->text) == 1) {
      ++f_.in_flight;
    } else if (before->text != after->text) {
      std::ofstream(scratch_ / "before.txt") << before->text;
      std::ofstream(scratch_ / "after.txt") << after->text;
      fail(fmt::format("the {} after the kill is not what was committed before it ({})", name,
                       why_here),
           log);
    }
  }
  ++(read_both ? f_.compared : f_.unread);
  if (o_.probe_every > 0 && f_.kills % o_.probe_every == 0) probe(store_after.text);
}

int Harness::run() {
  const auto began = Clock::now();
  if (o_.work.empty())
    o_.work = fs::temp_directory_path() / fmt::format("storekeeper-crash-{}", ::getpid());
  scratch_ = o_.work / "scratch";
  fs::create_directories(scratch_);
  int last_line = 0;
  while (f_.kills < o_.kills) {
    one_kill();
    if (f_.kills % 50 == 0 && f_.kills != last_line) {
      last_line = f_.kills;
      std::fprintf(stderr, "[%5.0f s] %d kills, %d runs finished, %d failures\n",
                   std::chrono::duration<double>(Clock::now() - began).count(), f_.kills,
                   f_.finished, f_.failures);
    }
  }
  // The game goes on after the last kill too: one more run to its end.
  {
    const fs::path log = scratch_ / "run.log";
    sk::crash::RunnerProcess game(runner_args(false, data_), log);
    if (const int status = game.wait(); status != 0)
      fail(fmt::format("the run after the last kill exited {}{}", status, stop_reason(log)), log);
    else
      ++f_.finished;
    check_run_log(log);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - began).count();

  fmt::print(
      "crash harness: seed {}, {} customers per shop and run, a fresh folder every {} kills\n",
      o_.seed, o_.customers, o_.fresh_every);
  fmt::print(
      "kills: {} ({} with the committed state read and compared, {} skipped; {} kept the one "
      "commit in flight)\n",
      f_.kills, f_.compared, f_.unread, f_.in_flight);
  fmt::print(
      "files read through a copy recovered as the next start recovers it: {} locked by the "
      "stopped game, {} with a journal a reader may not replay\n",
      f_.locked, f_.journal_left);
  for (const auto& [kind, n] : f_.by_kind)
    fmt::print("  {:>5} {}\n", n, kKindNames[static_cast<int>(kind)]);
  fmt::print("stopped at:\n");
  for (const auto& [change, n] : f_.at_change) fmt::print("  {:>5} {}\n", n, change);
  fmt::print("files there at the kill:\n");
  for (const auto& [files, n] : f_.files_then) fmt::print("  {:>5} {}\n", n, files);
  fmt::print("runs that reached their end: {}; loaded values checked by the game: {}\n",
             f_.finished, f_.probes);
  fmt::print("failures: {}\nwall time: {:.0f} s\n", f_.failures, wall);
  if (f_.failures == 0) {
    std::error_code error;
    fs::remove_all(o_.work, error);
  } else {
    fmt::print("kept in {}\n", (o_.work / "failures").string());
  }
  return f_.failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: crash_harness --runner PATH [--kills N] [--seed N] [--work DIR] "
                 "[--customers N] [--fresh-every N] [--probe-every N]\n");
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  return Harness(std::move(*options)).run();
}
