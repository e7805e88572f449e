/*
 * Plays a remote config fetch from files. A fetch only sets a due time; the dispatch that reaches
 * it reads the answer file, falls back to the cached copy of an earlier good answer, and ends at
 * the defaults when neither can be used. Log lines are gathered in the answer along the way and
 * written by that dispatch. The origin and values it stores are what get_bool consults until the
 * next fetch completes.
 */
#include "platform/services/local_remote_config.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "platform/services/atomic_file.h"
#include "platform/services/json_file.h"
#include "platform/services/text_excerpt.h"

namespace sk {
namespace {

// Ten frames of 0.1 sum to 0.9999999999999999, and a fetch due at 1 must still complete on the
// tenth.
constexpr double kTimeSlack = 1e-9;
constexpr const char* kPrefix = "remote config";

using Values = std::map<std::string, bool, std::less<>>;

/// The keys and booleans of an answer, or what is wrong with it and where.
std::optional<std::string> parse_values(const nlohmann::json& doc, Values& values) {
  if (!doc.is_object()) return "the answer must be an object of keys and booleans";
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_boolean())
      return fmt::format("key \"{}\": a boolean (true or false) is expected, not {}",
                         text_excerpt(key), json_text(value));
    // Keys are stored as they pass, so a bad value later on leaves the earlier ones behind;
    // read_values clears them.
    values[key] = value.get<bool>();
  }
  return std::nullopt;
}

enum class Read { ok, absent, bad };

/// Reads one answer file into `values`; anything but a clean read is logged, and real damage
/// is moved aside.
Read read_values(const std::filesystem::path& file, Values& values, RemoteConfigAnswer& answer) {
  JsonFile read = read_json_file(file);
  // Not logged here: the caller reports a missing answer file but passes over a missing cache in
  // silence.
  if (read.state == JsonFile::State::missing) return Read::absent;
  if (read.state == JsonFile::State::unreadable) {
    answer.log.emplace_back(LogLevel::warning,
                            fmt::format("{}: {}: {}", kPrefix, file.string(), read.problem));
    return Read::bad;
  }
  std::string problem;
  if (read.state == JsonFile::State::damaged) {
    problem = read.problem;
  } else if (auto wrong = parse_values(read.value, values)) {
    problem = *wrong;
    values.clear();
  } else {
    return Read::ok;
  }
  // Building this line also moves the file, so dropping the message would leave the damaged file
  // in place.
  answer.log.emplace_back(LogLevel::warning, fmt::format("{}: {}: {}; {}", kPrefix, file.string(),
                                                         problem, keep_damaged_aside(file)));
  return Read::bad;
}

void keep_in_cache(const LocalRemoteConfigSettings& settings, const Values& values,
                   RemoteConfigAnswer& answer) {
  if (settings.cache_file.empty()) return;
  // A damaged cache is not written over: it goes aside first.
  Values old;
  RemoteConfigAnswer ignored;
  if (read_values(settings.cache_file, old, ignored) == Read::bad)
    for (auto& line : ignored.log) answer.log.push_back(std::move(line));
  // An object from the start, so an answer without keys is cached as {} and not as null, which
  // parse_values would refuse.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  // The cache folder may not be there yet (a first start), or the settings name one inside it.
  std::error_code ignored_error;
  // A failure is not reported here: if the folder is still missing, the write below fails and says
  // so.
  std::filesystem::create_directories(settings.cache_file.parent_path(), ignored_error);
  if (auto error = write_file_atomically(settings.cache_file, doc.dump(2) + "\n"))
    answer.log.emplace_back(LogLevel::warning,
                            fmt::format("{}: the answer is not cached: {}", kPrefix, *error));
}

}  // namespace

RemoteConfigAnswer read_remote_config_answer(const LocalRemoteConfigSettings& settings) {
  RemoteConfigAnswer answer;
  switch (read_values(settings.answer_file, answer.values, answer)) {
    case Read::ok:
      answer.origin = ConfigOrigin::server;
      keep_in_cache(settings, answer.values, answer);
      return answer;
    case Read::absent:
      answer.log.emplace_back(LogLevel::info,
                              fmt::format("{}: no answer from the server ({} is missing)", kPrefix,
                                          settings.answer_file.string()));
      break;
    case Read::bad:
      break;
  }
  // Reached for a missing and for a bad answer alike; the values are empty in both cases, so no
  // keys of a refused answer mix with the cached ones.
  if (!settings.cache_file.empty() &&
      read_values(settings.cache_file, answer.values, answer) == Read::ok) {
    answer.origin = ConfigOrigin::cached;
    answer.log.emplace_back(LogLevel::info, fmt::format("{}: using the answer cached in {}",
                                                        kPrefix, settings.cache_file.string()));
    return answer;
  }
  answer.values.clear();
  answer.origin = ConfigOrigin::defaults;
  answer.log.emplace_back(LogLevel::info, fmt::format("{}: using the defaults", kPrefix));
  return answer;
}

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigSettings settings)
    : settings_(std::move(settings)) {}

void LocalRemoteConfig::fetch(const UserAttributes&, const AppAttributes&) {
  ++fetches_;
  if (due_) return;  // joins the fetch under way
  due_ = now_ + settings_.fetch_seconds;
}

bool LocalRemoteConfig::get_bool(std::string_view key, bool default_value) const {
  if (origin_ == ConfigOrigin::defaults) return default_value;
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : default_value;
}

void LocalRemoteConfig::dispatch_events(double elapsed_seconds) {
  now_ += elapsed_seconds;
  if (!due_ || now_ + kTimeSlack < *due_) return;
  // Cleared first, so a listener that calls fetch again starts a new one instead of joining this.
  due_.reset();
  RemoteConfigAnswer answer = read_remote_config_answer(settings_);
  for (const auto& [level, line] : answer.log) Log::write(level, line);
  // Stored before the event is raised, so listeners already read the new values. An answer that
  // fell back to the defaults also replaces values fetched earlier.
  origin_ = answer.origin;
  values_ = std::move(answer.values);
  fetch_completed_.raise(ConfigResponse{origin_});
}

}  // namespace sk
