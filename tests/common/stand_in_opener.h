#pragma once
// A stand-in for the desktop's web page opener: a program called xdg-open, found first on PATH
// while it lives, that notes what it was given and where its output went.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace sk::test {

class StandInOpener {
 public:
  /// Puts the stand-in first on PATH; the destructor puts PATH back.
  StandInOpener();
  ~StandInOpener();
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  /// What the opener noted, once it has run: its arguments, one a line, then "stdout <where>"
  /// and "stderr <where>". Nothing until it wrote them (waits up to `seconds`).
  std::optional<std::vector<std::string>> noted(double seconds = 10.0) const;
  /// Lets an opener that is still running end; true once it said it was let go.
  bool release(double seconds = 10.0) const;

 private:
  TempDir dir_;
  std::optional<std::string> old_path_;
};

}  // namespace sk::test
