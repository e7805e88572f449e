#pragma once
// Which addresses the game may hand to the system to open: web pages only, written plainly.
#include <optional>
#include <string>
#include <string_view>

namespace sk {

/// Why `address` may not be opened, or nothing when it may. Only "http://" and "https://"
/// addresses with a host are opened; control characters, spaces and the characters a shell
/// would act on (; | ` $ < > \ " ') are refused even though no shell ever sees the address.
/// The empty address (a page not set up) is refused too.
std::optional<std::string> web_address_refusal(std::string_view address);

/// `address` with control characters written as \xNN, for log lines.
std::string printable_address(std::string_view address);

}  // namespace sk
