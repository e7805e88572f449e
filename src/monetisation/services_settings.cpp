/*
 * Builds the settings of the local services: built-in defaults, overlaid with what an optional
 * JSON file in the data folder says. Each known section of the file is walked by a
 * `SectionReader`, which writes good values straight into the settings, while all readers of one
 * pass share a single slot for the first fault. The result is all or nothing: one fault anywhere
 * discards the values already written, and the caller gets fresh defaults and a warning in the
 * log.
 */
#include "monetisation/services_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/services/folder_file.h"
#include "platform/services/json_file.h"
#include "platform/services/log.h"
#include "platform/services/text_excerpt.h"
#include "platform/services/user_folders.h"

namespace sk {
namespace {

using nlohmann::json;

/// Walks one section of the file; the first bad value is kept with its place.
class SectionReader {
 public:
  // Keeps references to the section and the shared problem slot, so both must outlive the reader.
  // A section that is not an object is reported here once; every later read then finds nothing and
  // leaves its default alone.
  SectionReader(const json& section, std::string place, std::optional<std::string>& problem)
      : section_(section), place_(std::move(place)), problem_(problem) {
    if (!section_.is_object()) fail(place_, "an object is expected, not " + json_text(section_));
  }

  void text(const char* key, std::string& out) {
    if (const json* v = take(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        fail(at(key), "a text is expected, not " + json_text(*v));
    }
  }
  /// A file the game reads or writes: it must lie inside `folder`.
  void file(const char* key, std::filesystem::path& out, const std::filesystem::path& folder,
            std::string_view folder_name) {
    std::string value;
    text(key, value);
    // Empty means that the key is absent, that its value is not a text (already reported by
    // `text`), or that the text is empty; in each case the default path stays.
    if (value.empty()) return;
    Result<std::filesystem::path> inside = file_inside(folder, value);
    if (inside)
      out = inside.value();
    else
      fail(at(key),
           fmt::format("a file inside the {} is expected: {}", folder_name, inside.error()));
  }
  void rate(const char* key, float& out) {
    if (const json* v = take(key)) {
      // The range is tested on the double, before narrowing: 1.00000001 is refused, although as a
      // float it would round to 1. The type test must come first, because `get<double>` throws on
      // a text.
      if (v->is_number() && v->get<double>() >= 0.0 && v->get<double>() <= 1.0)
        out = v->get<float>();
      else
        fail(at(key), "a number from 0 to 1 is expected, not " + json_text(*v));
    }
  }
  void seconds(const char* key, double& out) {
    if (const json* v = take(key)) {
      // Both ends are allowed: 0 and 86400 pass, 86400.5 is refused.
      if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0.0 &&
          v->get<double>() <= kLongestWait)
        out = v->get<double>();
      else
        fail(at(key), fmt::format("a number of seconds from 0 to {} is expected, not {}",
                                  kLongestWait, json_text(*v)));
    }
  }
  void seed(const char* key, std::uint64_t& out) {
    if (const json* v = take(key)) {
      // The parser marks only whole numbers without a sign as unsigned, so 7 passes while -7 and
      // 7.0 are refused. A number too large for 64 bits is parsed as floating point and refused
      // too.
      if (v->is_number_unsigned())
        out = v->get<std::uint64_t>();
      else
        fail(at(key), "a whole number of 0 or more is expected, not " + json_text(*v));
    }
  }
  void status(const char* key, DependencyStatus& out) {
    if (const json* v = take(key)) {
      // Tries the codes from 0 up to `unavailable_other`; a status numbered above that one would
      // never be matched by its name.
      for (int code = 0; code <= static_cast<int>(DependencyStatus::unavailable_other); ++code) {
        const auto candidate = static_cast<DependencyStatus>(code);
        if (v->is_string() && v->get<std::string>() == dependency_status_name(candidate)) {
          out = candidate;
          return;
        }
      }
      fail(at(key),
           "a dependency status such as \"available\" or \"unavailable_missing\" is "
           "expected, not " +
               json_text(*v));
    }
  }
  /// Call last: any key not read above is a mistake worth naming (a typo keeps a default).
  void no_other_keys() {
    if (!section_.is_object()) return;
    for (const auto& [key, value] : section_.items())
      if (!read_.contains(key)) fail(at(key), "this setting does not exist");
  }

 private:
  // A day of game time: longer waits are typing mistakes.
  static constexpr double kLongestWait = 86400.0;

  const json* take(const char* key) {
    // Noted before the lookup, so an absent or badly typed key still counts as known to
    // `no_other_keys`. The pointer returned below points into the document and copies nothing.
    read_.insert(key);
    if (!section_.is_object()) return nullptr;
    const auto found = section_.find(key);
    return found == section_.end() ? nullptr : &*found;
  }
  std::string at(std::string_view key) const { return place_ + "." + text_excerpt(key); }
  void fail(const std::string& place, const std::string& what) {
    // The first fault reported wins, in the order of the reads and not of the file: with both
    // `seed` and `fill_rate` wrong, `fill_rate` is named because it is read earlier.
    if (!problem_) problem_ = place + ": " + what;
  }

  const json& section_;
  std::string place_;
  std::optional<std::string>& problem_;
  std::set<std::string, std::less<>> read_;
};

// Returns the first fault, or nothing when all is well. After a fault `s` may be partly
// overwritten, so the caller must not use it. Sections and keys absent from `doc` keep what `s`
// already held.
std::optional<std::string> read_sections(const json& doc, const std::filesystem::path& data_dir,
                                         const std::filesystem::path& cache_dir,
                                         ServicesSettings& s) {
  std::optional<std::string> problem;
  if (!doc.is_object()) return "the settings must be an object of sections";
  // The JSON library keeps object keys sorted, so sections are visited alphabetically: a fault in
  // `ad_network` is found before one in `push_messaging`, wherever they stand in the file.
  for (const auto& [key, value] : doc.items()) {
    if (key == "ad_unit_ids") {
      SectionReader r(value, key, problem);
      r.text("app_open", s.ad_unit_ids.app_open);
      r.text("banner", s.ad_unit_ids.banner);
      r.text("native_banner", s.ad_unit_ids.native_banner);
      r.text("interstitial", s.ad_unit_ids.interstitial);
      r.text("rewarded_interstitial", s.ad_unit_ids.rewarded_interstitial);
      r.text("rewarded", s.ad_unit_ids.rewarded);
      r.no_other_keys();
    } else if (key == "ad_network") {
      SectionReader r(value, key, problem);
      r.text("app_id", s.ad_network.app_id);
      r.rate("fill_rate", s.ad_network.fill_rate);
      r.seconds("initialize_seconds", s.ad_network.initialize_seconds);
      r.seconds("load_seconds", s.ad_network.load_seconds);
      r.rate("show_failure_rate", s.ad_network.show_failure_rate);
      r.rate("reward_rate", s.ad_network.reward_rate);
      r.seconds("closable_after_seconds", s.ad_network.closable_after_seconds);
      r.seed("seed", s.ad_network.seed);
      r.no_other_keys();
    } else if (key == "remote_config") {
      SectionReader r(value, key, problem);
      r.file("answer_file", s.remote_config.answer_file, data_dir, "data folder");
      r.file("cache_file", s.remote_config.cache_file, cache_dir, "cache folder");
      r.seconds("fetch_seconds", s.remote_config.fetch_seconds);
      r.no_other_keys();
    } else if (key == "push_messaging") {
      SectionReader r(value, key, problem);
      r.status("dependency_status", s.push_messaging.dependency_status);
      r.seconds("check_seconds", s.push_messaging.check_seconds);
      r.seconds("token_seconds", s.push_messaging.token_seconds);
      r.seed("seed", s.push_messaging.seed);
      r.no_other_keys();
    } else if (!problem) {
      // Assigned without `fail`, so the `!problem` test of this branch is what protects an earlier
      // fault.
      problem = text_excerpt(key) +
                ": this section does not exist (ad_unit_ids, ad_network, remote_config, "
                "push_messaging)";
    }
  }
  return problem;
}

}  // namespace

ServicesSettings default_services_settings(const std::filesystem::path& data_dir,
                                           const std::filesystem::path& cache_dir) {
  // Fields not set below keep the initial values of `ServicesSettings`.
  ServicesSettings s;
  s.ad_unit_ids = {.app_open = "local-app-open",
                   .banner = "local-banner",
                   .native_banner = "local-native-banner",
                   .interstitial = "local-interstitial",
                   .rewarded_interstitial = "local-rewarded-interstitial",
                   .rewarded = "local-rewarded"};
  s.remote_config.answer_file = data_dir / "remote_config.json";
  s.remote_config.cache_file = cache_dir / "remote_config.cache.json";
  return s;
}

// With a single folder, the cache file lies beside the answer file.
ServicesSettings default_services_settings(const std::filesystem::path& data_dir) {
  return default_services_settings(data_dir, data_dir);
}

ServicesSettings read_services_settings(const std::filesystem::path& data_dir) {
  return read_services_settings(data_dir, data_dir);
}

std::filesystem::path services_cache_dir(bool data_dir_named,
                                         const std::filesystem::path& data_dir) {
  // A named data folder keeps its own cache, so runs on different folders do not share one.
  // Otherwise the user's cache folder is taken, or the data folder when there is none.
  if (data_dir_named) return data_dir;
  // An older version kept the cache in the data folder; that copy is simply no longer read.
  return user_folder(UserFolder::cache).value_or(data_dir);
}

ServicesSettings read_services_settings(const std::filesystem::path& data_dir,
                                        const std::filesystem::path& cache_dir) {
  const std::filesystem::path file = data_dir / kServicesSettingsFile;
  ServicesSettings settings = default_services_settings(data_dir, cache_dir);
  JsonFile read = read_json_file(file);
  switch (read.state) {
    case JsonFile::State::missing:
      // Having no settings file is a normal case and is not logged.
      return settings;
    case JsonFile::State::unreadable:
      // Unlike a damaged file, one that cannot be read is left where it is.
      Log::warning(fmt::format("{}: {}; the defaults are used", file.string(), read.problem));
      return settings;
    case JsonFile::State::damaged:
      break;
    case JsonFile::State::ok:
      // Valid JSON with a bad setting, such as a `fill_rate` of 1.5, is handled like a damaged
      // file: its problem is stored in `read` and the code after the switch takes over.
      if (auto problem = read_sections(read.value, data_dir, cache_dir, settings)) {
        read.problem = *problem;
        break;
      }
      return settings;
  }
  // `keep_damaged_aside` is called while the message is built and supplies its ending, so dropping
  // this log line would drop that call too.
  Log::warning(fmt::format("{}: {}; the defaults are used and {}", file.string(), read.problem,
                           keep_damaged_aside(file)));
  // Made anew, because `settings` may already hold values read before the fault.
  return default_services_settings(data_dir, cache_dir);
}

}  // namespace sk
