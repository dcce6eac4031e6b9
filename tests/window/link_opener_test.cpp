// The window's link opener: which addresses reach the browser, and the note a tap leaves.

#include "app/window/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Checks link opening without starting a browser or waiting. The address rules are tried through a
// static call that needs no opener. The notes are tried on one opener whose launcher is a
// recording lambda, with the time passed in as plain seconds, so the calls must keep their rising
// order.
TEST(LinkOpener, OnlyWebAddressesReachTheBrowserAndTheStoreLinkBecomesItsPage) {
  struct Case {
    const char* url;
    const char* expected;  // null: refused
  } cases[] = {
      {"https://example.com/privacy-policy.html", "https://example.com/privacy-policy.html"},
      {"http://127.0.0.1:8080/store/apps/details?id=com.a.b",
       "http://127.0.0.1:8080/store/apps/details?id=com.a.b"},
      {"market://details?id=com.maker.swordplay",
       "https://play.google.com/store/apps/details?id=com.maker.swordplay"},
      {"market://details?id=", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"https://example.com/a b", nullptr},
      {"https://example.com/\n", nullptr},
      {"https://example.com/\"; rm -rf /", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto address = LinkOpener::BrowserAddress(c.url);
    if (c.expected) {
      // Stops the test on an empty result, since the next line dereferences it.
      ASSERT_TRUE(address.has_value()) << c.url;
      EXPECT_EQ(*address, c.expected);
    } else {
      EXPECT_FALSE(address.has_value()) << c.url;
    }
  }
}

TEST(LinkOpener, ATapAlwaysLeavesANoteForAWhile) {
  std::vector<std::string> opened;
  // Captured by reference, so changing it later makes the same launcher report failure.
  int result = 0;
  LinkOpener links([&](const char* url) {
    opened.emplace_back(url);
    return result;
  });
  EXPECT_EQ(links.Note(0.0), "");
  links.Open("https://example.com/privacy-policy.html", 10.0);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy-policy.html"});
  EXPECT_EQ(links.Note(10.5), "Opening your browser…");
  // Counted from the tap at 10.0, just past the note's lifetime.
  EXPECT_EQ(links.Note(10.0 + LinkOpener::kNoteSeconds + 0.1), "");
  result = -1;
  links.Open("https://example.com/", 20.0);
  EXPECT_EQ(links.Note(20.1), "No browser could be opened.");
  links.Open("file:///etc/passwd", 30.0);
  // Still two: the failed launch at 20.0 was recorded too, but the refused address never reached
  // the launcher.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(links.Note(30.1), "That link cannot be opened.");
}

}  // namespace
}  // namespace app
