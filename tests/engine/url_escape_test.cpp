// Percent-encoding gives what libcurl's escape gives: unreserved characters as they are, every
// other byte as %XX in capitals.

#include "engine/url_escape.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

std::string Curl(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "(null)";
  curl_free(escaped);
  return out;
}

TEST(UrlEscape, AsLibcurlForEveryByte) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  EXPECT_EQ(EscapeUrlPart(every), Curl(every));
}

TEST(UrlEscape, Examples) {
  EXPECT_EQ(EscapeUrlPart("com.example.game"), "com.example.game");
  EXPECT_EQ(EscapeUrlPart("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(EscapeUrlPart(""), "");
  EXPECT_EQ(EscapeUrlPart(std::string("\0x", 2)), "%00x");
}

}  // namespace
}  // namespace engine::testing
