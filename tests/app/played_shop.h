#pragma once
// A shop some way into play, in a data folder and a copy of the shipped content of its own,
// played through the headless runner.
#include <filesystem>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {

/// The guide is over, 12.50 earned, level 3 reached: the HUD shows them when play starts.
class PlayedShop : public ::testing::Test {
 protected:
  PlayedShop();

  /// Half a second of the grocery shop; as an ordinary user who owns the data folder when
  /// `as_ordinary_user` (see `become_ordinary_user`).
  RunnerResult play(bool as_ordinary_user = false);

  std::filesystem::path store_file() const;
  std::filesystem::path saves_file() const;
  /// Where a damaged `file` is kept: `<file>.damaged-1`.
  static std::filesystem::path aside(const std::filesystem::path& file);

  TempDir data_;
  TempDir content_;
};

}  // namespace sk::test
