#pragma once
// The desktop's own opener (xdg-open), started directly with the address as its one argument:
// no shell ever reads the address. It is never waited for, and what it prints goes nowhere.
#include <string>
#include <vector>

#include "platform/services/web_browser.h"

namespace sk {

/// The argument vector that opens `address` with `program`: the program, then the address.
std::vector<std::string> opener_argv(const std::string& program, const std::string& address);

class SystemWebBrowser final : public WebBrowser {
 public:
  /// `program` is looked up on PATH.
  explicit SystemWebBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
  /// Starts the opener and returns at once; a failure to start it, or an address that is not a
  /// plain web address, is logged.
  void launch(const std::string& address) override;

 private:
  std::string program_;
};

}  // namespace sk
