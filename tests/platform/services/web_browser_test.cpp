#include "platform/services/web_browser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/stand_in_opener.h"
#include "platform/services/log.h"
#include "platform/services/system_web_browser.h"
#include "platform/services/web_address.h"

namespace sk {
namespace {

class WebPages : public ::testing::Test {
 protected:
  // The browser is set for the whole process, so TearDown takes it out again. The fixture keeps
  // its own share of it to read `opened` after the calls.
  void SetUp() override { set_web_browser(browser); }
  void TearDown() override { set_web_browser(nullptr); }
  std::shared_ptr<RecordingWebBrowser> browser = std::make_shared<RecordingWebBrowser>();
};

struct AddressCase {
  const char* name;
  std::string address;
};

TEST_F(WebPages, AnythingButAPlainWebAddressIsRefusedWithALogLine) {
  // The NUL case gives its length, 21, for the 20 characters of the address and the NUL. Built
  // from the bare literal, the string would end before the NUL and lose the point of the case.
  const std::vector<AddressCase> refused = {
      {"empty", ""},
      {"file", "file:///etc/passwd"},
      {"javascript", "javascript:alert(1)"},
      {"ftp", "ftp://example.com/game"},
      {"no scheme", "example.com/game"},
      {"scheme only", "https://"},
      {"no host", "https:///path"},
      {"option-like", "--help"},
      {"semicolon", "https://example.com/;rm -rf ~"},
      {"semicolon without space", "https://example.com/a;reboot"},
      {"pipe", "https://example.com/a|sh"},
      {"backtick", "https://example.com/`id`"},
      {"command substitution", "https://example.com/$(id)"},
      {"redirect", "https://example.com/>out"},
      {"quote", "https://example.com/'x'"},
      {"space", "https://example.com/a b"},
      {"newline", "https://example.com/\nhttps://evil.example"},
      {"tab", "https://example.com/\t"},
      {"nul", std::string("https://example.com/\0x", 21)},
      {"delete", "https://example.com/\x7f"},
  };
  for (const AddressCase& c : refused) {
    // A new capture for each address, so one refusal's log line cannot satisfy the check for the
    // next.
    LogCapture log;
    EXPECT_TRUE(web_address_refusal(c.address).has_value()) << c.name;
    EXPECT_FALSE(open_web_page(c.address)) << c.name;
    EXPECT_TRUE(log.contains("not opened")) << c.name;
  }
  EXPECT_TRUE(browser->opened.empty());
}

TEST_F(WebPages, HttpAndHttpsAddressesAreHandedOverUnchanged) {
  // Characters such as &, ?, # and % belong to ordinary addresses and must pass, and an upper-case
  // scheme is accepted without being rewritten.
  const std::vector<std::string> accepted = {
      "https://play.google.com/store/apps/details?id=com.example.game&hl=en",
      "http://example.com",
      "HTTPS://Example.com/Page#top",
      "https://example.com/a%20b?q=1+2",
  };
  for (const std::string& address : accepted) {
    EXPECT_FALSE(web_address_refusal(address).has_value()) << address;
    EXPECT_TRUE(open_web_page(address)) << address;
  }
  // Comparing the whole list shows that each address arrived once, in order and unaltered.
  EXPECT_EQ(browser->opened, accepted);
}

TEST(WebPagesLog, ControlCharactersAreWrittenOutInTheLogLine) {
  LogCapture log;
  // The newline gets the address refused, and the refusal quotes it. Written out as \x0a, it
  // cannot start a second line that looks like a log entry of its own.
  open_web_page("https://example.com/\nfake log line");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
  EXPECT_TRUE(log.contains("\\x0a"));
}

TEST(SystemWebBrowser, TheOpenerGetsTheAddressAsItsOneArgument) {
  const std::vector<std::string> addresses = {
      "https://example.com/game?id=1&ref=menu",
      "http://example.com/a#b",
  };
  for (const std::string& address : addresses) {
    const auto argv = opener_argv("xdg-open", address);
    // Exactly two entries, the program and the address: the & stays inside the one argument.
    ASSERT_EQ(argv.size(), 2u) << address;
    EXPECT_EQ(argv[0], "xdg-open");
    EXPECT_EQ(argv[1], address);
  }
}

// The opener as the window starts it: found on PATH, given the address alone, its output kept
// out of the game's, and left running while the game goes on.
TEST(SystemWebBrowser, StartsTheOpenerWithTheAddressAloneAndDoesNotWaitForIt) {
  test::StandInOpener opener;
  SystemWebBrowser browser;
  const std::string address = "https://example.com/game?id=1&ref=menu#top";
  browser.launch(address);
  // The opener is still waiting to be let go: launch came back without waiting for it.
  const auto noted = opener.noted();
  ASSERT_TRUE(noted.has_value()) << "the opener never ran";
  // The whole list is compared, so an extra argument would fail as surely as a wrong one. The last
  // two entries show where the opener's output goes.
  const std::vector<std::string> expected = {address, "stdout /dev/null", "stderr /dev/null"};
  EXPECT_EQ(*noted, expected);
  EXPECT_TRUE(opener.release());
}

TEST(SystemWebBrowser, RefusesWhatIsNotAWebAddressEvenWhenCalledDirectly) {
  test::StandInOpener opener;
  SystemWebBrowser browser;
  // The third text contains a good address, but it begins like an option, and an opener would read
  // it as one.
  for (const char* address : {"--help", "file:///etc/passwd", "-e https://example.com"}) {
    LogCapture log;
    browser.launch(address);
    EXPECT_TRUE(log.contains("not opened")) << address;
  }
  // Asked once after the loop: a note left by any of the three launches would fail it.
  EXPECT_FALSE(opener.noted(0.5).has_value());
}

TEST(SystemWebBrowser, AnOpenerThatIsNotThereIsLoggedAndTheGameGoesOn) {
  LogCapture log;
  // launch returns nothing, so the log line is the one sign of the failure a test can look for.
  SystemWebBrowser("storekeeper-no-such-opener").launch("https://example.com");
  EXPECT_TRUE(log.contains("could not be started"));
}

}  // namespace
}  // namespace sk
