/*
 * Helpers for the store tests that read, write, query and remove files directly, bypassing the
 * store, and report failures as non-fatal test expectations, so the calling test runs on.
 */
#include "store_test_files.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sk::test {

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out) << "cannot write " << file;
}

std::string run_sql(const std::filesystem::path& file, std::string_view sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
  std::string last;
  char* error = nullptr;
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string script(sql);
  int rc = sqlite3_exec(
      db, script.c_str(),
      [](void* out, int columns, char** values, char**) {
        if (columns > 0) *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
      },
      &last, &error);
  EXPECT_EQ(rc, SQLITE_OK) << script << ": " << (error != nullptr ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return last;
}

void remove_with_companions(const std::filesystem::path& file) {
  // The empty suffix is the file itself; a missing companion is no error.
  for (std::string_view suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(with_suffix(file, suffix));
}

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  // Appends to the name itself, where / would start a new path component.
  result += std::string(suffix);
  return result;
}

}  // namespace sk::test
