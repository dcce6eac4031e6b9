// What both web clients refuse, cut short and read from an answer, in the same words.

#include "engine/web_request_limits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/png_image.h"

namespace engine {
namespace {

// An empty result means the address may be fetched. An empty scheme stands for an address that
// could not be parsed, and the message then quotes the whole address instead of the scheme.
TEST(WebRequestLimitsTest, OnlyHttpAndHttpsAddressesAreFetched) {
  struct Case {
    const char* scheme;
    const char* url;
    std::string problem;
  };
  const std::vector<Case> cases{
      {"http", "http://example.org/", ""},
      {"https", "https://example.org/", ""},
      {"ftp", "ftp://example.org/", "unsupported URL scheme \"ftp\" (only http and https)"},
      {"file", "file:///etc/passwd", "unsupported URL scheme \"file\" (only http and https)"},
      {"", "not an address", "malformed URL \"not an address\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckWebScheme(c.scheme, c.url), c.problem) << c.url;
  }
}

// The cap is inclusive: 100 bytes pass and 101 fail. Cut to 32 bits, 2^40 would become 0 and slip
// under the 8 MiB cap, so the length has to be compared at 64 bits. The error names the cap, not
// the size received.
TEST(WebRequestLimitsTest, ABodyPastTheCapFailsAndIsDropped) {
  EXPECT_FALSE(OverBodyCap(100, 100));
  EXPECT_TRUE(OverBodyCap(101, 100));
  // An announced length beyond what a size_t holds on a small host is still over.
  EXPECT_TRUE(OverBodyCap(std::uint64_t{1} << 40, 8u << 20));

  WebAnswer answer;
  answer.status = 200;
  answer.body = std::string(101, 'x');
  FailBodyTooLarge(answer, 100);
  EXPECT_TRUE(answer.networkError);
  EXPECT_EQ(answer.error, "response body too large (over 100 bytes)");
  EXPECT_TRUE(answer.body.empty());
}

// The status is judged before the kind, and 204 counts as an error just like 404. Outside 200 the
// body is kept, even when it holds a valid picture. An image request with status 200 empties the
// body whether or not decoding works.
TEST(WebRequestLimitsTest, AnAnswerIsReadByItsStatusAndKind) {
  Texture picture;
  picture.width = 4;
  picture.height = 2;
  // The picture is 4 by 2, so a side limit of 3 is broken by its width alone.
  picture.rgba.assign(4 * 2 * 4, 200);
  const std::vector<std::uint8_t> png = EncodePng(picture);
  const std::string pngText(png.begin(), png.end());
  struct Case {
    const char* name;
    long status;
    bool image;
    int maxSide;
    std::string body;
    std::string error;  // how it starts
    std::string bodyAfter;
    bool decoded;
  };
  const std::vector<Case> cases{
      {"text", 200, false, kMaxPngSide, "hello", "", "hello", false},
      {"not found", 404, false, kMaxPngSide, "gone", "HTTP 404", "gone", false},
      {"no content", 204, false, kMaxPngSide, "", "HTTP 204", "", false},
      {"an image that is not found", 404, true, kMaxPngSide, pngText, "HTTP 404", pngText, false},
      {"an image", 200, true, kMaxPngSide, pngText, "", "", true},
      {"an image too wide", 200, true, 3, pngText, "image not decoded: ", "", false},
      {"not an image", 200, true, kMaxPngSide, "hello", "image not decoded: ", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebAnswer answer;
    answer.status = c.status;
    answer.body = c.body;
    std::atomic<bool> cancel{false};
    SettleAnswer(answer, c.image, c.maxSide, &cancel);
    EXPECT_FALSE(answer.networkError);
    EXPECT_TRUE(answer.error.starts_with(c.error)) << answer.error;
    // Every string starts with an empty one, so the check above proves nothing for cases that
    // expect no error.
    if (c.error.empty()) {
      EXPECT_EQ(answer.error, "");
    }
    EXPECT_EQ(answer.body, c.bodyAfter);
    EXPECT_EQ(answer.picture != nullptr, c.decoded);
    if (c.decoded) {
      EXPECT_EQ(answer.picture->width, 4);
    }
  }
}

}  // namespace
}  // namespace engine
