#pragma once
// Running part of a test in a child process, for what binds a whole process: another user, a
// mount namespace, a file-size limit.
#include <filesystem>
#include <functional>
#include <string>

namespace sk::test {

/// Runs `body` in a child process; the test fails when the child fails a `require` or dies.
void in_child(const std::function<void()>& body);

/// In a child: ends it as failed, printing `what`, unless `ok`.
void require(bool ok, const std::string& what);

/// In a child: from now on the process is an ordinary user, for whom permissions hold. Run as
/// root, it gives `folder` and everything in it to that user first.
void become_ordinary_user(const std::filesystem::path& folder);

}  // namespace sk::test
