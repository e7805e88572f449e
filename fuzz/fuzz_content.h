#pragma once
// A content folder for the fuzzers: the shipped scenes, templates, materials and input assets,
// beside which a fuzzer writes its input as one more file.
#include <filesystem>
#include <string_view>

namespace sk::fuzz {

/// Made once per process under the temporary folder; removed when the process ends.
const std::filesystem::path& content_root();

/// Writes `text` as `<content>/<relative>` ("scenes/Fuzz.json", "templates/Fuzz.json"),
/// never into a shipped file.
void write_content(std::string_view relative, std::string_view text);

}  // namespace sk::fuzz
